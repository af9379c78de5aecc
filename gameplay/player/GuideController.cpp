/*
 * Runs the aiming tutorial as a small state machine over static state that PlayerController reads
 * and also changes. Start arms it, and Update stops both couples once the player passes StartNode
 * and then waits. PlayerController moves the step to Finished when a tap hits a guide layer, after
 * which a delayed CloseGuide releases everyone.
 */
#include "gameplay/player/GuideController.h"

#include "core/data/PlayerData.h"
#include "core/ui/UIManager.h"
#include "gameplay/npc/NpcController.h"
#include "gameplay/player/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Sequence.h"

#include <any>

void GuideController::Start() {
    // Returning before RunningGuide is set leaves the level with index 3 to play without the
    // guide.
    if (PlayerData::CurrentLevelIndex() == 3) {
        SetEnabled(false);
        return;
    }
    if (!Player || !Npc || !StartNode || !TargetNode) {
        platform::Log::Error("Guide " + GetNode()->Path() + ": Player, Npc, StartNode or TargetNode is not set");
        SetEnabled(false);
        return;
    }
    RunningGuide = true;
    // These fields are static and keep their values between levels, so each run has to reset them.
    CurrentStep = GuideStep::CheckStart;
    IsAimed = false;
}

void GuideController::OnDestroy() {
    // The shared guide state must not outlive the level that ran it.
    if (RunningGuide && Enabled()) RunningGuide = false;
}

void GuideController::Update() {
    if (!RunningGuide) return;
    if (CurrentStep == GuideStep::CheckStart) {
        if (Player->GetNode()->Position().z > StartNode->Position().z) {
            for (CharacterBaseController* couple : {static_cast<CharacterBaseController*>(Player.Get()),
                                                    static_cast<CharacterBaseController*>(Npc.Get())})
                if (couple->CharacterAnimator) couple->CharacterAnimator->SetTrigger("ToIdle");
            CurrentStep = GuideStep::WaitAim;
            UIManager::OpenWindow("GuideView", -1, WindowArgs{std::any(TargetNode), std::any(2)});
        }
    } else if (CurrentStep == GuideStep::Finished && !IsFinished) {
        // Update keeps seeing the Finished step until the guide closes; this flag stops it from
        // starting a second wait.
        IsFinished = true;
        UIManager::CloseWindow("GuideView", true);
        // The callback runs 1.5 s later, so it checks a handle instead of trusting this.
        platform::Handle<GuideController> self(this);
        platform::Sequence wait = platform::Sequence::Create();
        wait.SetTarget(GetNode());
        wait.AppendInterval(1.5f).AppendCallback([self] {
            if (self) self->CloseGuide();
        });
    }
}

void GuideController::CloseGuide() {
    if (Player) Player->HideParabola();
    // From here PlayerController::UpdateLogic takes its normal path again: walking, throwing and
    // finish checks.
    RunningGuide = false;
    if (Player && Player->CharacterAnimator) Player->CharacterAnimator->SetTrigger("To5");
    if (Npc && Npc->CharacterAnimator) Npc->CharacterAnimator->SetTrigger("To5");
}
