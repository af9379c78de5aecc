/*
 * Owns the states in StateCache and forwards updates to the current one, which CurrentState merely
 * points to. States have to be added before a change asks for their key.
 */
#include "gameplay/npc/StateMachine.h"

#include "platform/log/Log.h"

#include <string>

StateMachine::StateMachine(std::unique_ptr<StateBase> beginState) {
    // Taken before the move empties beginState; the pointer stays valid because the map then owns
    // the object.
    StateBase* begin = beginState.get();
    AddState(std::move(beginState));
    CurrentState = begin;
    begin->OnEnter({});
}

void StateMachine::AddState(std::unique_ptr<StateBase> state) {
    if (StateCache.contains(state->PlayerState)) return;
    state->Machine = this;
    // Copied out first, since state must not be read once it has been moved.
    const ::PlayerState key = state->PlayerState;
    StateCache.emplace(key, std::move(state));
}

void StateMachine::ChangeState(::PlayerState key, const StateArgs& args) {
    auto found = StateCache.find(key);
    if (found == StateCache.end()) {
        platform::Log::Error("NPC state machine: no state " + std::to_string(static_cast<int>(key)));
        return;
    }
    if (CurrentState) CurrentState->OnExit();
    // Set before OnEnter, because a state may change again from there: the throw state enters the
    // cooldown inside this call, and the cooldown has to remain current.
    CurrentState = found->second.get();
    CurrentState->OnEnter(args);
}

void StateMachine::Update() {
    if (CurrentState) CurrentState->OnUpdate();
}
