/*
 * The states pass control in a circle by calling ChangeState on their machine. The cooldown leads
 * to the search, the search hands the found position over in StateArgs, and the throw happens on
 * entering the last state, which returns to the cooldown at once.
 */
#include "gameplay/npc/NpcStates.h"

#include "core/flow/GameLogic.h"
#include "gameplay/npc/NpcController.h"
#include "gameplay/npc/StateMachine.h"
#include "platform/time/Time.h"

void CheckCooldownState::OnEnter(const StateArgs& /*args*/) { CurrentTime = 0; }

void CheckCooldownState::OnUpdate() {
    CurrentTime += platform::Time::DeltaTime();
    if (CooldownTime > CurrentTime) return;
    CurrentTime = 0;
    Machine->ChangeState(::PlayerState::CheckThrow);
}

void CheckThrowState::OnEnter(const StateArgs& /*args*/) {
    CurrentTime = 0;
    if (GameLogic::IsSpecialLevel && Owner->GetBuffCount() == 0) Owner->SetHandBagVisible(true);
}

void CheckThrowState::OnUpdate() {
    CurrentTime += platform::Time::DeltaTime();
    // OnEnter zeroes the time, so the first search comes 0.5 s after the 1 s cooldown, at least
    // 1.5 s after a throw.
    if (CurrentTime < UpdateTime) return;
    CurrentTime = 0;
    platform::Vector3 target;
    if (Owner->FindTarget(target)) Machine->ChangeState(::PlayerState::ThrowBall, StateArgs{target});
}

void ThrowBallState::OnEnter(const StateArgs& args) {
    if (args.Target) {
        if (GameLogic::IsSpecialLevel) Owner->RewardLevelShootBall(*args.Target);
        else Owner->ShootBall(*args.Target, false);
    }
    // Has to stay last, as the cooldown is already the current state when this call returns.
    Machine->ChangeState(::PlayerState::CheckCooldown);
}
