/*
 * Passes routines and queued actions to one runner, which it creates on demand. The forwarding
 * methods all reach it through Hoster(), which tests the handle on every call, so a reference to
 * the runner should not be kept across calls. A replacement starts with empty queues and none of
 * the earlier routines.
 */
#include "base/routines/CoroutineManager.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

CoroutineManager::CoroutineManager() {
    Hoster();
}

CoroutineRunner& CoroutineManager::Hoster() {
    if (!m_Hoster.IsUsable()) {
        platform::Node* node = platform::Node::Create("CoroutineRunner");
        platform::SceneManager::DontDestroyOnLoad(node);
        m_Hoster = node->AddComponent<CoroutineRunner>();
    }
    return *m_Hoster;
}

platform::RoutineHandle CoroutineManager::DoAction(CoroutineRunner::ActionList actions) {
    // Only wraps the list in a routine; the overload taking a routine starts it.
    return DoAction(CoroutineRunner::ActionOneByOne(std::move(actions)));
}

platform::RoutineHandle CoroutineManager::DoActionWithDelay(CoroutineRunner::ActionList actions,
                                                            float delay) {
    return DoAction(CoroutineRunner::ActionOneByOneWithDelay(std::move(actions), delay));
}

platform::RoutineHandle CoroutineManager::DoAction(platform::Routine routine) {
    return Hoster().StartCoroutine(std::move(routine));
}

void CoroutineManager::QueueAction(const std::string& taskName, CoroutineRunner::Action action) {
    Hoster().AddActionToQueue(taskName, std::move(action));
}

void CoroutineManager::ImmediateAction(CoroutineRunner::Action action) {
    Hoster().AddActionToImmediate(std::move(action));
}

void CoroutineManager::ClearQueue(const std::string& taskName) {
    Hoster().ClearQueue(taskName);
}

void CoroutineManager::Dispose() {
    // The whole node: a runner node without its runner would linger under its name for good.
    if (CoroutineRunner* runner = m_Hoster.Get()) platform::SceneManager::Destroy(runner->GetNode());
    // Clearing the handle makes the next call build a new runner. Dispose uses Get() rather than
    // Hoster(), which would create a runner just to destroy it.
    m_Hoster.Reset();
}
