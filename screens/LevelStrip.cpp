/*
 * Builds the row of level cells for the stage that contains the current level, and supplies the
 * texts shown with it. The level number from PlayerData is the starting point: it gives the stage,
 * the stage gives both icons and the list of levels, and each level gets a node instantiated from
 * the preloaded template. Nothing is cached here, so a strip shows progress as it was when Build
 * ran.
 */
#include "screens/LevelStrip.h"

#include "core/data/PlayerData.h"
#include "core/helper/PreloadResourceData.h"
#include "core/tables/LevelTemplate.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelTipItem.h"
#include "screens/ViewNodes.h"

#include <string>

using platform::Node;

namespace {

constexpr int LevelFontSize = 50;

void SetStageIcon(Node* gridNode, std::string_view path, int stage, std::string_view owner) {
    // A missing icon is skipped, so the rest of the strip is still built.
    if (auto* icon = ViewNodes::Get<platform::Image>(gridNode, path, owner))
        icon->Sprite = "UI/StageIcon/" + PreloadResourceData::GetStageIconByStageIndex(stage);
}
}  // namespace

std::vector<LevelTipItem*> LevelStrip::Build(Node* gridNode, std::string_view owner) {
    std::vector<LevelTipItem*> cells;
    if (!gridNode) return cells;
    const int index = PreloadResourceData::GetCurrentStageIndexByLevelIndex(PlayerData::CurrentLevelIndex());
    const int count = PreloadResourceData::GetStageCount();
    SetStageIcon(gridNode, "LeftIcon", index, owner);
    // Stages count from 1: with 5 stages, stage 4 shows 5 on the right, while stage 5 gives 6 > 5
    // and wraps to 1.
    SetStageIcon(gridNode, "RightIcon", index + 1 > count ? 1 : index + 1, owner);

    Node* grid = ViewNodes::Find(gridNode, "LevelGrid", owner);
    const Node* prefab = PreloadResourceData::LevelTipItemPrefab.Get();
    // The icons are already set by now, so they can show even when no cells can be made and the
    // list comes back empty.
    if (!grid || !prefab) {
        if (!prefab) platform::Log::Error("{}: there is no level cell template", owner);
        return cells;
    }
    const std::vector<int> levels = PreloadResourceData::GetStageLevelListByStageIndex(index);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Node* node = platform::Resources::Instantiate(*prefab, grid);
        // Nodes are named from 1 by their place in the stage, not by level number.
        node->SetName(std::to_string(i + 1));
        node->SetLocalScale(platform::Vector3::One());
        auto* cell = node->GetComponent<LevelTipItem>();
        // A node without the component gets no entry, so the list can be shorter than the stage
        // and a position in it need not match a node's name.
        if (!cell) {
            platform::Log::Error("{}: the level cell template lacks its LevelTipItem", owner);
            continue;
        }
        cell->SetData({levels[i]});
        cells.push_back(cell);
    }
    return cells;
}

std::string LevelStrip::LevelText() {
    std::string text = "关卡 ";
    text.append(std::to_string(PlayerData::CurrentLevelIndex()));
    return text;
}

void LevelStrip::ShowStageLabel(platform::Text* levelText, platform::Text* stageLabel) {
    const LevelTemplate* level = LevelTemplate::Tem(PlayerData::CurrentLevelIndex());
    if (stageLabel) {
        // A level without a row counts as kind 0, whose text is empty; the label's node is
        // activated all the same.
        stageLabel->SetText(std::string(StageLabel(level ? level->ResultActionType_92 : 0)));
        stageLabel->GetNode()->SetActive(true);
    }
    if (levelText) {
        levelText->FontSize = LevelFontSize;
        levelText->ResizeTextMaxSize = LevelFontSize;
    }
}

std::string_view LevelStrip::StageLabel(int resultActionType) {
    switch (resultActionType) {
        case 1:
            return "Crush";
        case 2:
            return "Date";
        case 3:
            return "Engagement";
        case 4:
            return "Marriage";
        case 5:
            return "Honeymoon";
        case 6:
            return "Prank";
        default:
            return "";
    }
}
