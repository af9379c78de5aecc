#include "gears/MarkPassHider.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/NodeTweens.h"

namespace {
constexpr float PassedBy = 0.5f;     // past the mark by this much, the couple has left it behind
constexpr float ShrinkSeconds = 0.2f;
}  // namespace

void MarkPassHider::Start() { player_ = platform::SceneManager::Find("Player"); }

void MarkPassHider::Update() {
    if (hidden_ || !player_) return;
    if (player_->Position().z < GetNode()->Position().z + PassedBy) return;
    hidden_ = true;
    platform::NodeTweens::Scale(*GetNode(), 0.0f, ShrinkSeconds);
}
