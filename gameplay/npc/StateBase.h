#pragma once
// One state of the NPC's throw state machine.
#include "core/define/PlayerState.h"
#include "platform/math/Vector3.h"

#include <optional>

class NpcController;
class StateMachine;

/// What a state is entered with: the throw's target, when there is one.
struct StateArgs {
    std::optional<platform::Vector3> Target;
};

class StateBase {
public:
    StateBase(::PlayerState key, NpcController& owner) : PlayerState(key), Owner(&owner) {}
    virtual ~StateBase() = default;

    ::PlayerState PlayerState;
    StateMachine* Machine = nullptr;
    NpcController* Owner;

    virtual void OnEnter(const StateArgs& /*args*/) {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}
};
