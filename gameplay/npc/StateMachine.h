#pragma once
// The NPC's throw state machine: states keyed by PlayerState, one current state updated every frame.
#include "core/define/PlayerState.h"
#include "gameplay/npc/StateBase.h"

#include <map>
#include <memory>

class StateMachine {
public:
    /// Adds the begin state and enters it with no arguments.
    explicit StateMachine(std::unique_ptr<StateBase> beginState);

    StateBase* CurrentState = nullptr;
    std::map<PlayerState, std::unique_ptr<StateBase>> StateCache;

    /// A second state with the same key is ignored.
    void AddState(std::unique_ptr<StateBase> state);
    /// An unknown key logs an error and changes nothing.
    void ChangeState(PlayerState key, const StateArgs& args = {});
    void Update();
};
