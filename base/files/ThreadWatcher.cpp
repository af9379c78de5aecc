/*
 * Hands the work to a std::async task when enabled and polls the future from Update. While result_
 * is valid, a worker is running or its result is uncollected. Collecting makes it invalid again,
 * so delivered_ keeps a later enable from starting over.
 */
#include "base/files/ThreadWatcher.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <chrono>
#include <exception>

ThreadWatcher* ThreadWatcher::Run(const std::string& nodeName, Work work) {
    platform::Node* node = platform::Node::Create(nodeName);
    platform::SceneManager::DontDestroyOnLoad(node);
    return node->AddComponent<ThreadWatcher>(std::move(work));
}

ThreadWatcher::~ThreadWatcher() {
    // Destroyed before the worker ended (a shutdown): wait, so the work never outlives what it reads.
    if (result_.valid()) result_.wait();
}

void ThreadWatcher::OnEnable() {
    if (result_.valid() || delivered_ || !work_) return;
    result_ = std::async(std::launch::async, [work = std::move(work_)]() -> Delivery {
        try {
            return work();
        } catch (const std::exception& e) {
            platform::Log::Error("Worker failed: {}", e.what());
            // An empty Delivery still ends the watch, but nothing is called back.
            return {};
        }
    });
}

void ThreadWatcher::Update() {
    if (!result_.valid() || result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Delivery delivery = result_.get();
    delivered_ = true;
    platform::SceneManager::Destroy(GetNode());
    // delivery is a local, so running it needs nothing from the node given up above.
    if (delivery) delivery();
}
