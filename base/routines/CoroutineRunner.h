#pragma once
// The long-lived host of the base library's stepped routines, and its named action queues: once per frame
// the "immediate" queue is drained completely (actions it appends included), then every queue, in the
// order the queues were created, runs exactly one action. A named queue is therefore a serial lane of one
// action per frame. Main thread only. The static routines are ready-made steps for any host to start.
#include "base/files/UrlRequest.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Wait.h"
#include "platform/scene/Component.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CoroutineRunner : public platform::Component {
public:
    using Action = std::function<void()>;
    /// Shared with the routine, which reads its count anew before each call, so appended actions run too.
    using ActionList = std::shared_ptr<std::vector<Action>>;
    using Predicate = std::function<bool()>;

    inline static const std::string IMMEDIATE_TASK = "immediate";

    /// Appends to the queue of taskName, created on first use.
    void AddActionToQueue(const std::string& taskName, Action action);
    void AddActionToImmediate(Action action);
    /// Empties the queue of taskName; an empty or unknown name does nothing. The queue stays usable.
    void ClearQueue(const std::string& taskName);

    void Update() override;

    // --- Ready-made routines ---
    /// Calls actions[0], [1], … one per frame until the list's current end.
    static platform::Routine ActionOneByOne(ActionList actions);
    /// The same, waiting delayTime seconds of game time after each action.
    static platform::Routine ActionOneByOneWithDelay(ActionList actions, float delayTime);
    static platform::Routine ActionAfterDelay(Action action, float delayTime);
    template <class T>
    static platform::Routine ActionAfterDelay(std::function<void(T)> action, float delayTime, T para) {
        co_await platform::WaitForSeconds(delayTime);
        if (action) action(std::move(para));
    }
    static platform::Routine DelayBetweenActions(Action a, float delayTime, Action b);
    /// Waits interval seconds, calls action, and again until it returns false (the first call comes after
    /// one interval).
    static platform::Routine InfiniteDoOneAction(Predicate action, float interval);
    /// Calls action once per frame from the next frame on until it returns false.
    static platform::Routine EveryFrameDoOneAction(Predicate action);
    /// Reads path (a file or http URL), waits until done, then onSucceed(the finished request) whether it
    /// succeeded or failed.
    static platform::Routine WebLoader(std::string path, std::function<void(const UrlRequest&)> onSucceed);

    /// The action run last by the per-frame walk (for inspection).
    const Action& InvokedAction() const { return mInvokeAction; }

private:
    std::deque<Action>& QueueOf(const std::string& taskName);

    // Queues in creation order (the walk order); never removed.
    std::vector<std::pair<std::string, std::deque<Action>>> mQueuedActions;
    std::unordered_map<std::string, std::size_t> queueIndex_;
    Action mInvokeAction;
};
