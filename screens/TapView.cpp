/*
 * Fills the home screen and routes its clicks into the game, the shop or the settings. Awake looks
 * up the nodes and binds the clicks, and Init then fills in the level details and opens the coin
 * window, which Close takes down again. The start and shop handlers close this window before
 * opening what follows, while the settings open over it.
 */
#include "screens/TapView.h"

#include "core/data/PlayerData.h"
#include "core/define/AdServices.h"
#include "core/event/EventHandle.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/LevelTemplate.h"
#include "core/tables/PetTemplate.h"
#include "core/ui/UIManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/ui/Text.h"
#include "screens/ChangeSceneView.h"
#include "screens/CoinView.h"
#include "screens/LevelStrip.h"
#include "screens/SettingView.h"
#include "screens/ShopView.h"
#include "screens/ViewNodes.h"

#include <string>

using platform::Node;

namespace {

// Subtracted from the level node's local y on a notched screen: a node at 800 goes to 750.
constexpr float NotchDrop = 50;

// True at the first id that has a row, is not owned, has GetWay 1 and costs no more than the coins
// held. A price equal to the balance counts, so 300 coins afford a price of 300. Ids without a row
// are skipped, and an empty list gives false.
template <class Row>
bool Affordable(const std::vector<int>& ids, bool (*owned)(int)) {
    for (int id : ids) {
        const Row* row = Row::Tem(id);
        if (row && !owned(id) && row->GetWay == 1 && PlayerData::CoinCount() >= row->Price) return true;
    }
    return false;
}
}  // namespace

void TapView::Awake() {
    Node* node = GetNode();
    // Must come first, since the three level lookups below start from this node. If it is missing
    // they log and give null too.
    levelNode_ = ViewNodes::Find(node, "LevelNode", ViewName);
    levelText_ = ViewNodes::Get<platform::Text>(levelNode_, "Text", ViewName);
    stageLabel_ = ViewNodes::Get<platform::Text>(levelNode_, "Text/Info", ViewName);
    levelGridNode_ = ViewNodes::Find(levelNode_, "LevelGridNode", ViewName);
    redPoint_ = ViewNodes::Find(node, "SkinBtn/RedPoint", ViewName);
    crossPromo_ = ViewNodes::Find(node, "CrossPromo", ViewName);
    if (Node* bg = ViewNodes::Find(node, "BG", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(bg, [this](Node*) { OnStart(); });
    if (Node* skin = ViewNodes::Find(node, "SkinBtn", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(skin, [this](Node*) { OnSkin(); });
    if (Node* setting = ViewNodes::Find(node, "SettingBtn", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(setting, [this](Node*) { OnSetting(); });
}

void TapView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    if (levelNode_ && CommonHelper::IsNotchScreen()) {
        platform::Vector3 position = levelNode_->LocalPosition();
        levelNode_->SetLocalPosition({position.x, position.y - NotchDrop, position.z});
    }
    ViewNodes::SetText(levelText_, LevelStrip::LevelText());
    LevelStrip::Build(levelGridNode_, ViewName);
    RefreshShopRedPoint();
    UIManager::OpenWindow<CoinView>();
    // From here on the node is no longer a child of this view, so the view's own removal does not
    // take it along; OnDestroy has to destroy it through the handle.
    if (Node* promo = crossPromo_.Get()) promo->SetParent(UIManager::UiRoot(), false);
    LevelStrip::ShowStageLabel(levelText_, stageLabel_);
}

void TapView::Close() {
    BaseView::Close();
    UIManager::CloseWindow<CoinView>(true);
}

// The lifted node would otherwise stay on the UI root through every later scene.
void TapView::OnDestroy() {
    if (Node* promo = crossPromo_.Get()) platform::SceneManager::Destroy(promo);
    BaseView::OnDestroy();
}

// Pets are looked at only when no cloth qualifies. Each call reads the current coins and
// ownership, so the red point has to be refreshed after either changes.
bool TapView::CanBuySomething() {
    return Affordable<ClothTemplate>(PreloadResourceData::ClothList, &PlayerData::CheckSkinOwn) ||
           Affordable<PetTemplate>(PreloadResourceData::PetList, &PlayerData::CheckPetOwn);
}

void TapView::RefreshShopRedPoint() {
    ViewNodes::SetActive(redPoint_, CanBuySomething());
}

void TapView::OnStart() {
    UIManager::CloseWindow<TapView>(true);
    const LevelTemplate* level = GameLogic::CurrentLevel();
    // A level with the flag set goes through ChangeSceneView first; without the flag, or with no
    // current level at all, the game starts directly.
    if (level && level->IsAdditionLevel_92 == 1)
        UIManager::OpenWindow<ChangeSceneView>(-1, {true});
    else
        GameLogic::StartGameByTap();
    // The home screen's own report (attempt and score absent), beside the one of the level start itself.
    if (AdServices::ReportLevelStart) AdServices::ReportLevelStart(PlayerData::CurrentLevelIndex());
}

void TapView::OnSkin() {
    UIManager::CloseWindow<TapView>(true);
    UIManager::OpenWindow<ShopView>();
    platform::AnalyticsSdk::TrackEvent("ui_interaction",
                                       {{"action", "Skin Menu Clicked"}, {"name", "SkinShop"}});
}

void TapView::OnSetting() {
    UIManager::OpenWindow<SettingView>();
    platform::AnalyticsSdk::TrackEvent("ui_interaction",
                                       {{"action", "Setting Menu Clicked"}, {"name", "Setting"}});
}
