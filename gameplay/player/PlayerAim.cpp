// The aim-marker mode of the player's throw: the finger drags a marker, the arc of the throw is drawn with
// a fixed pool of dots and sphere casts show where it would hit.
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "gameplay/buff/BuffBase.h"
#include "gameplay/player/GuideController.h"
#include "gameplay/player/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

using platform::Vector3;

namespace {
// Empty handles are skipped, so a dot that is gone does no harm.
void SetDotsVisible(const std::vector<platform::Handle<platform::Node>>& dots, bool visible) {
    for (const auto& dot : dots)
        if (dot) dot->SetActive(visible);
}
}  // namespace

// Handles one frame of pointer input in the aim-marker mode. It moves the marker through
// DoParabolaPointMove; without the shoot buff, the arc itself is redrawn by UpdateLogic after this
// returns.
void PlayerController::ParabolaPointMove() {
    if (CommonHelper::IsPointerOverUi()) return;
    const Vector3 pointer = platform::Input::MousePosition();
    if (GetBuffByType(::BuffType::GraduallyShoot)) {
        // The shoot buff throws; the finger only aims.
        if (!IsShowParabola) {
            // Starting from the present pointer position makes the first movement zero, so the
            // marker does not jump.
            CurrentMousePos = pointer;
            SetDotsVisible(PointList, true);
            IsShowParabola = true;
        }
        // A new touch may land far from the last one; taking it as the new start keeps that gap
        // out of the movement.
        if (platform::Input::GetMouseButtonDown(0)) CurrentMousePos = pointer;
        DoParabolaPointMove();
        DoRefreshPointPos();
        return;
    }
    if (platform::Input::GetMouseButtonDown(0)) {
        CurrentMousePos = pointer;
        IsClickDown = true;
        // During the cooldown the press is remembered but no dots appear; the block further down
        // shows them once a throw is ready.
        if (CanShootBall) {
            SetDotsVisible(PointList, true);
            IsShowParabola = true;
        }
        if (GuideController::RunningGuide) EventListenerManager::SendEvent(ConstantDefine::GUIDE_NEXT_STEP, 2);
    } else if (platform::Input::GetMouseButtonUp(0)) {
        // The throw must come before HideParabola, which puts the marker back at its resting
        // place: ShootBall takes its direction from the marker.
        if (IsClickDown && CanShootBall) ShootBall();
        HideParabola();
        if (GuideController::RunningGuide && !GuideController::IsAimed)
            EventListenerManager::SendEvent(ConstantDefine::GUIDE_NEXT_STEP, 1);
    }
    if (IsClickDown) {
        // Covers a finger that was already down when the cooldown ended.
        if (CanShootBall && !IsShowParabola) {
            SetDotsVisible(PointList, true);
            IsShowParabola = true;
        }
        DoParabolaPointMove();
    }
}

// Moves the marker by the pointer's movement since the last call, not to the pointer itself, and
// keeps it inside a fixed box in local space.
void PlayerController::DoParabolaPointMove() {
    if (!DirectNode) return;
    const Vector3 pointer = platform::Input::MousePosition();
    const float scale = ConstantDefine::Sensitivity * platform::Time::DeltaTime();
    Vector3 local = DirectNode->LocalPosition() + (pointer - CurrentMousePos) * scale;
    // Stored on each call so that the next one measures fresh movement; otherwise the same drag
    // would be added again every frame.
    CurrentMousePos = pointer;
    // The limits apply to each axis separately, so a marker at the top edge can still slide
    // sideways.
    if (local.y > ConstantDefine::ParabolaMaxY) local.y = ConstantDefine::ParabolaMaxY;
    else if (local.y < ConstantDefine::ParabolaMinY) local.y = ConstantDefine::ParabolaMinY;
    if (local.x > ConstantDefine::ParabolaRight) local.x = ConstantDefine::ParabolaRight;
    else if (local.x < ConstantDefine::ParabolaLeft) local.x = ConstantDefine::ParabolaLeft;
    DirectNode->SetLocalPosition(local);
}

// Places the dots along the flight path and tests each stretch between neighbours for a hit. It
// also switches dots on, which is why UpdateLogic calls it only while the finger is down and a
// throw is ready.
void PlayerController::DoRefreshPointPos() {
    // Cleared on every redraw and set again below, so it tells whether the present arc reaches the
    // guide target.
    GuideController::IsAimed = false;
    if (!NormalHeartChangeNode || !DirectNode) return;
    const Vector3 origin = NormalHeartChangeNode->Position();
    // Same start, direction and speed as ShootBall() passes to the launcher, so a change to one
    // must be made to the other.
    const Vector3 v = (DirectNode->Position() - origin).Normalized() * ConstantDefine::PlayerThrowSpeed;
    const float g = platform::Physics::Gravity().Magnitude();
    // The hit marker is hidden first and comes back only if this arc hits something.
    if (HitBall) HitBall->SetActive(false);
    const Vector3 cameraPos = MainCamera ? MainCamera->Position() : origin;
    const std::uint32_t layers = platform::LayerMask::GetMask("Barrier", "NoLogicBarrier", "GlassWall", "GuideTarget");
    bool arcHit = false;
    for (std::size_t i = 0; i < PointList.size(); ++i) {
        platform::Node* dot = PointList[i].Get();
        if (!dot) continue;
        // Turns the dot away from the camera, using the position it had before this redraw moves
        // it.
        dot->SetForward((dot->Position() - cameraPos).Normalized());
        // Dots beyond the first hit are hidden, so the arc ends at the obstacle.
        if (arcHit) {
            dot->SetActive(false);
            continue;
        }
        dot->SetActive(true);
        // Dots stand 0.07 s of flight apart: index 0 is at 0.07 s and index 9 at 0.7 s. The next
        // line adds the fall, half of g times t squared.
        const float t = static_cast<float>(i + 1) * 0.02f * 3.5f;
        dot->SetPosition(origin + v * t + Vector3(0, -0.5f * g * t * t, 0));
        // The first dot has no predecessor to cast from, so the stretch from the throw origin to
        // it is not tested.
        if (i == 0 || !PointList[i - 1]) continue;
        const Vector3 from = PointList[i - 1]->Position();
        const Vector3 step = dot->Position() - from;
        platform::RaycastHit hit;
        // Sweeps a ball of the bag's aiming radius, so obstacles that a thin ray would miss also
        // count. The previous dot was already moved in this same loop, so both ends belong to the
        // present arc.
        if (!platform::Physics::SphereCast(from, ConstantDefine::BallRadius, step, hit, step.Magnitude(), layers))
            continue;
        dot->SetActive(false);
        if (HitBall) {
            HitBall->SetActive(true);
            HitBall->SetPosition(hit.Point);
        }
        arcHit = true;
        // Layer 17 marks the guide's target here.
        if (hit.Layer == 17) {
            GuideController::IsAimed = true;
            EventListenerManager::SendEvent(ConstantDefine::GUIDE_NEXT_STEP, 3);
            GuideController::CurrentStep = GuideController::GuideStep::ReadyShoot;
        }
    }
}

// Ends an aim: marker back to rest, dots and hit marker off, press forgotten. Special levels skip
// it, as Awake looks up no aim nodes for them.
void PlayerController::HideParabola() {
    if (GameLogic::IsSpecialLevel) return;
    if (DirectNode) DirectNode->SetLocalPosition(DirNodeOriginPos);
    SetDotsVisible(PointList, false);
    IsShowParabola = false;
    if (HitBall) HitBall->SetActive(false);
    IsClickDown = false;
}
