/*
 * Shows one level's progress relative to the player's current level and plays the end-of-level
 * mark on it. The child nodes are looked up once in Awake and may be null, so later code has to
 * tolerate that. SetData picks the row and switches the marks; ShowOverAni builds a half-second
 * fade followed by a half-second pop, kept in overTween_ so that it can be stopped when the cell
 * goes.
 */
#include "screens/LevelTipItem.h"

#include "core/data/PlayerData.h"
#include "core/tables/LevelTemplate.h"
#include "platform/math/Color.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "screens/ViewArgs.h"
#include "screens/ViewNodes.h"

#include <charconv>

using platform::Node;

void LevelTipItem::Awake() {
    Node* node = GetNode();
    additionNode_ = ViewNodes::Find(node, "AdditionNode", ItemName);
    finished_ = ViewNodes::Find(node, "Finished", ItemName);
    current_ = ViewNodes::Find(node, "Current", ItemName);
    aniNode_ = ViewNodes::Find(node, "AniNode", ItemName);
    win_ = ViewNodes::Find(node, "AniNode/Win", ItemName);
    failed_ = ViewNodes::Find(node, "AniNode/Failed", ItemName);
}

void LevelTipItem::OnDestroy() {
    // The tween reaches into this cell's nodes, so it must not run on after the cell is gone.
    overTween_.Kill();
}

void LevelTipItem::SetData(const WindowArgs& args) {
    Refresh(args);
}

void LevelTipItem::Refresh(const WindowArgs& args) {
    const int level = ViewArgs::Get<int>(args, 0, -1, ItemName);
    Config = LevelTemplate::Tem(level);
    const int current = PlayerData::CurrentLevelIndex();
    // With current level 7, level 6 shows the finished mark, 7 the current mark and 8 neither.
    ViewNodes::SetActive(finished_, level < current);
    ViewNodes::SetActive(current_, level == current);
    ViewNodes::SetActive(additionNode_, false);
}

void LevelTipItem::Hide() {
    GetNode()->SetActive(false);
}

int LevelTipItem::GetCurrentIndex() const {
    if (!Config) return -1;
    int value = -1;
    const std::string& key = Config->key;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key has to be a number: 12 is accepted, while 12a stops before the end and an
    // empty or too large key reports an error, which all give -1.
    return error == std::errc() && end == key.data() + key.size() ? value : -1;
}

void LevelTipItem::ShowOverAni(bool isVictory) {
    ViewNodes::SetActive(aniNode_, true);
    Node* mark = isVictory ? win_ : failed_;
    auto* currentImage = current_ ? current_->GetComponent<platform::Image>() : nullptr;
    platform::Sequence sequence = platform::Sequence::Create();
    if (currentImage) {
        // The getter and setter run on later frames, so they hold a handle instead of the raw
        // pointer.
        platform::Handle<platform::Image> image = currentImage;
        sequence.Append(
            platform::Tweens::To<platform::Color>([image] { return image->GetColor(); },
                                                  [image](platform::Color c) { image->SetColor(c); },
                                                  platform::Color{1, 1, 1, 0}, 0.5f)
                .SetEase(platform::Ease::Linear));
    } else {
        // Keeps the mark's entrance at the same half second when there is no image to fade.
        sequence.AppendInterval(0.5f);
    }
    if (mark) {
        platform::Handle<Node> target = mark;
        // Activation is a step of the sequence, so it comes after the fade and just before the
        // scaling; the node may be gone by then, hence the check.
        sequence.AppendCallback([target] {
            if (Node* shown = target.Get()) shown->SetActive(true);
        });
        sequence.Append(platform::NodeTweens::Scale(*mark, 1.0f, 0.5f).SetEase(platform::Ease::OutBack));
    }
    sequence.SetTarget(platform::Handle<platform::Object>(this));
    overTween_ = sequence;
}
