/*
 * While the arrow swings, Update turns its direction into an angle, the angle into a side, and the
 * side into the icon shown. The last side stays in CurrentLevelChangeType, and OnSure sends it
 * once the level has been started, then closes the window.
 */
#include "screens/ChangeSceneView.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventHandle.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/ui/UIManager.h"
#include "platform/scene/Node.h"
#include "screens/SwingAnimation.h"
#include "screens/ViewArgs.h"
#include "screens/ViewNodes.h"

#include <algorithm>
#include <cmath>

using platform::Node;

void ChangeSceneView::Awake() {
    Node* node = GetNode();
    Node* sure = ViewNodes::Find(node, "Node/Btns/SureBtn", ViewName);
    iconNode_ = ViewNodes::Find(sure, "IconNode", ViewName);
    angleIcon_ = ViewNodes::Find(sure, "IconNode/AngleIcon", ViewName);
    devilIcon_ = ViewNodes::Find(sure, "IconNode/DevilIcon", ViewName);
    video_ = ViewNodes::Find(sure, "Video", ViewName);
    arrow_ = ViewNodes::Find(sure, "Arrow", ViewName);
    arrowSwing_ = arrow_ ? arrow_->GetComponent<SwingAnimation>() : nullptr;
    noThanks_ = ViewNodes::Find(node, "Node/Btns/NoThanks", ViewName);
    titleNormal_ = ViewNodes::Find(node, "Node/TitleNormal", ViewName);
    titleBound_ = ViewNodes::Find(node, "Node/TitleBound", ViewName);
    if (sure) EventHandle::RegistEvent<EventHandle::Click>(sure, [this](Node*) { OnSure(); });
}

void ChangeSceneView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    IsTapInto = ViewArgs::Get<bool>(args, 0, false, ViewName);
    ViewNodes::SetActive(video_, false);
    ViewNodes::SetActive(noThanks_, false);
    if (iconNode_) iconNode_->SetLocalPosition(platform::Vector3::Zero());
    ViewNodes::SetActive(titleNormal_, true);
    ViewNodes::SetActive(titleBound_, false);
}

void ChangeSceneView::Update() {
    // Once the swing stops, the side is no longer recomputed and the last one stands.
    if (arrowSwing_ && arrowSwing_->IsPlaying()) CheckArrow();
}

float ChangeSceneView::AngleFromLeft(platform::Vector3 up) {
    const float lengths = std::sqrt(up.x * up.x + up.y * up.y);  // the left direction has length 1
    // An arrow pointing straight along z has no direction in the plane; it counts as 0 degrees,
    // which SideOf takes as Heaven.
    if (lengths < 1e-15f) return 0;
    // Dot product with left (-1, 0). An up of (1, 1) gives about -0.707, so 135 degrees and Hell.
    const float dot = -up.x / lengths;
    // Rounding can push the quotient just past 1, where acos returns NaN. The factor turns radians
    // into degrees.
    return std::acos(std::clamp(dot, -1.0f, 1.0f)) * 57.29578f;
}

LevelChangeType ChangeSceneView::SideOf(float angleFromLeft) {
    return angleFromLeft <= 90 ? LevelChangeType::Heaven : LevelChangeType::Hell;
}

void ChangeSceneView::CheckArrow() {
    if (!arrow_) return;
    CurrentLevelChangeType = SideOf(AngleFromLeft(arrow_->Up()));
    const bool heaven = CurrentLevelChangeType == LevelChangeType::Heaven;
    // Icons are switched only when the wanted one is not yet active, so frames on the same side
    // change nothing.
    if (heaven && angleIcon_ && !angleIcon_->ActiveSelf()) {
        angleIcon_->SetActive(true);
        ViewNodes::SetActive(devilIcon_, false);
    } else if (!heaven && devilIcon_ && !devilIcon_->ActiveSelf()) {
        devilIcon_->SetActive(true);
        ViewNodes::SetActive(angleIcon_, false);
    }
}

// A second tap before the pop-up is gone would start the level twice.
void ChangeSceneView::OnSure() {
    if (started_) return;
    // Set before starting the game, so a repeated call made during the start is stopped as well.
    started_ = true;
    if (IsTapInto)
        GameLogic::StartGameByTap();
    else
        GameLogic::ImmediateStartGame();
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_LEVEL, CurrentLevelChangeType);
    UIManager::CloseWindow<ChangeSceneView>(true);
}
