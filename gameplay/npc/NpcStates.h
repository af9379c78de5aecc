#pragma once
// The three states of the NPC's throws: wait out the cooldown, search for a target every 0.5 s, throw.
#include "gameplay/npc/StateBase.h"

class CheckCooldownState : public StateBase {
public:
    explicit CheckCooldownState(NpcController& owner) : StateBase(::PlayerState::CheckCooldown, owner) {}
    float CooldownTime = 1.0f;
    float CurrentTime = 0;
    void OnEnter(const StateArgs& args) override;
    void OnUpdate() override;
};

class CheckThrowState : public StateBase {
public:
    explicit CheckThrowState(NpcController& owner) : StateBase(::PlayerState::CheckThrow, owner) {}
    float UpdateTime = 0.5f;
    float CurrentTime = 0;
    void OnEnter(const StateArgs& args) override;
    void OnUpdate() override;
};

class ThrowBallState : public StateBase {
public:
    explicit ThrowBallState(NpcController& owner) : StateBase(::PlayerState::ThrowBall, owner) {}
    void OnEnter(const StateArgs& args) override;
};
