#pragma once
// The entry point for deferred and per-frame work: owns the CoroutineRunner on the node "CoroutineRunner"
// (kept across scene loads) and forwards routines and queued actions to it. A runner that is gone (after
// Dispose or a shutdown) is replaced on the next call, so callers never reach a dead host.
#include "base/routines/CoroutineRunner.h"
#include "base/settings/Singleton.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Handle.h"

#include <string>

class CoroutineManager : public MOSSA::Singleton<CoroutineManager> {
public:
    /// Declared for callers that limit their own routines; nothing here enforces it.
    static constexpr int MaxRunningCoroutinesCount = 5;

    platform::RoutineHandle DoAction(CoroutineRunner::ActionList actions);
    platform::RoutineHandle DoActionWithDelay(CoroutineRunner::ActionList actions, float delay);
    platform::RoutineHandle DoAction(platform::Routine routine);
    void QueueAction(const std::string& taskName, CoroutineRunner::Action action);
    void ImmediateAction(CoroutineRunner::Action action);
    void ClearQueue(const std::string& taskName);
    /// Destroys the runner: its routines stop and its queued actions are dropped.
    void Dispose() override;

    /// The live runner (created when missing).
    CoroutineRunner& Hoster();

private:
    friend class MOSSA::Singleton<CoroutineManager>;
    CoroutineManager();

    platform::Handle<CoroutineRunner> m_Hoster;
};
