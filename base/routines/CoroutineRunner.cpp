/*
 * Keeps the action queues in a vector and maps each name to its index, so lookup is by name while
 * the walk follows creation order. Queues are emptied but not removed, which keeps the stored
 * indexes valid. Update takes actions out; the routines further down use none of this state and
 * work from their arguments alone.
 */
#include "base/routines/CoroutineRunner.h"

using platform::NextFrame;
using platform::Routine;
using platform::WaitForSeconds;

std::deque<CoroutineRunner::Action>& CoroutineRunner::QueueOf(const std::string& taskName) {
    // The size before the append is the new queue's index: the first name gets 0, the second 1.
    // The returned reference holds only until another queue is added.
    auto [it, added] = queueIndex_.try_emplace(taskName, mQueuedActions.size());
    if (added) mQueuedActions.emplace_back(taskName, std::deque<Action>{});
    return mQueuedActions[it->second].second;
}

void CoroutineRunner::AddActionToQueue(const std::string& taskName, Action action) {
    QueueOf(taskName).push_back(std::move(action));
}

void CoroutineRunner::AddActionToImmediate(Action action) {
    AddActionToQueue(IMMEDIATE_TASK, std::move(action));
}

void CoroutineRunner::ClearQueue(const std::string& taskName) {
    if (taskName.empty()) return;
    if (auto it = queueIndex_.find(taskName); it != queueIndex_.end())
        mQueuedActions[it->second].second.clear();
}

void CoroutineRunner::Update() {
    // Queues are looked up by index on every step: an action may add queues, which moves them.
    if (auto it = queueIndex_.find(IMMEDIATE_TASK); it != queueIndex_.end()) {
        const std::size_t immediate = it->second;
        // Ends only when the queue is empty, so an action that re-adds itself here each time would
        // hold the frame forever; a named queue suits such work.
        while (!mQueuedActions[immediate].second.empty()) {
            Action action = std::move(mQueuedActions[immediate].second.front());
            // Removed before it runs, so the action may clear or extend its own queue.
            mQueuedActions[immediate].second.pop_front();
            if (action) action();
        }
    }
    // Queues created by these actions wait for the next frame.
    const std::size_t count = mQueuedActions.size();
    // With a1, a2 in one queue and b1 in the next, this frame runs a1 and b1, the following one
    // a2. An empty action still uses up its queue's turn.
    for (std::size_t i = 0; i < count; ++i) {
        std::deque<Action>& queue = mQueuedActions[i].second;
        if (queue.empty()) continue;
        mInvokeAction = std::move(queue.front());
        queue.pop_front();
        if (mInvokeAction) mInvokeAction();
    }
}

Routine CoroutineRunner::ActionOneByOne(ActionList actions) {
    for (std::size_t i = 0; actions && i < actions->size(); ++i) {
        Action action = (*actions)[i];  // a copy: the action may append to the list
        if (action) action();
        co_await NextFrame();
    }
}

Routine CoroutineRunner::ActionOneByOneWithDelay(ActionList actions, float delayTime) {
    for (std::size_t i = 0; actions && i < actions->size(); ++i) {
        Action action = (*actions)[i];
        if (action) action();
        // The wait also follows the last action: three actions with a delay of 2 run at about 0, 2
        // and 4 seconds, and the routine ends at about 6.
        co_await WaitForSeconds(delayTime);
    }
}

Routine CoroutineRunner::ActionAfterDelay(Action action, float delayTime) {
    co_await WaitForSeconds(delayTime);
    if (action) action();
}

Routine CoroutineRunner::DelayBetweenActions(Action a, float delayTime, Action b) {
    if (a) a();
    co_await WaitForSeconds(delayTime);
    if (b) b();
}

Routine CoroutineRunner::InfiniteDoOneAction(Predicate action, float interval) {
    while (true) {
        co_await WaitForSeconds(interval);
        // A missing predicate ends the routine after the first wait, just as a false result does.
        if (!action || !action()) co_return;
    }
}

Routine CoroutineRunner::EveryFrameDoOneAction(Predicate action) {
    while (true) {
        co_await NextFrame();
        if (!action || !action()) co_return;
    }
}

Routine CoroutineRunner::WebLoader(std::string path, std::function<void(const UrlRequest&)> onSucceed) {
    std::shared_ptr<UrlRequest> request = UrlRequest::Get(path);
    co_await request;
    // The local shared_ptr keeps the request alive during the callback, which must check Error()
    // itself and must not keep the reference.
    if (onSucceed) onSucceed(*request);
}
