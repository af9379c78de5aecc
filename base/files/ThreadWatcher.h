#pragma once
// Runs one piece of work on a worker thread and hands its result back on the main thread: the watcher
// node starts the worker when it is first enabled, checks once per frame whether it has ended, then runs
// the delivery the work returned and destroys its node. Each request has its own watcher and its own
// result, so concurrent requests never see each other's results.
#include "platform/scene/Component.h"

#include <functional>
#include <future>
#include <string>

class ThreadWatcher : public platform::Component {
public:
    /// What the worker returns: the main-thread half of the job (calling the caller's onFinished).
    using Delivery = std::function<void()>;
    /// Runs on the worker; must not touch scene objects.
    using Work = std::function<Delivery()>;

    /// Creates the watcher node nodeName (kept across scene loads) for work.
    static ThreadWatcher* Run(const std::string& nodeName, Work work);

    explicit ThreadWatcher(Work work) : work_(std::move(work)) {}
    ~ThreadWatcher() override;

    void OnEnable() override;
    void Update() override;

private:
    Work work_;
    std::future<Delivery> result_;
    bool delivered_ = false;
};
