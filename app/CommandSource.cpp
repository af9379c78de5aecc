/*
 * A detached thread reads lines into a queue, and the consumer takes them from the front, so they
 * leave in the order they were read. The queue and the end flag sit in one block guarded by its
 * mutex. The thread holds its own reference to that block, so destroying the source neither waits
 * for a blocked read nor frees what it uses.
 */
#include "app/CommandSource.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct CommandSource::Shared {
    std::unique_ptr<std::istream> owned;
    std::istream* input = nullptr;
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::string> lines;
    bool ended = false;

    static void Read(std::shared_ptr<Shared> shared) {
        std::string line;
        while (std::getline(*shared->input, line)) {
            // Locked only after getline returns, so a blocked read never holds up TryTake.
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back(std::move(line));
            shared->ready.notify_one();
        }
        std::lock_guard lock(shared->mutex);
        shared->ended = true;
        shared->ready.notify_all();
    }
};

CommandSource::CommandSource(std::istream& input) : shared_(std::make_shared<Shared>()) {
    shared_->input = &input;
    std::thread(Shared::Read, shared_).detach();
}

CommandSource::CommandSource(std::unique_ptr<std::istream> input) : shared_(std::make_shared<Shared>()) {
    shared_->owned = std::move(input);
    shared_->input = shared_->owned.get();
    std::thread(Shared::Read, shared_).detach();
}

CommandSource::~CommandSource() = default;

bool CommandSource::TryTake(std::string& outLine) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->lines.empty()) return false;
    outLine = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    return true;
}

bool CommandSource::Take(std::string& outLine, const std::function<bool()>& stop) {
    std::unique_lock lock(shared_->mutex);
    auto arrived = [this] { return !shared_->lines.empty() || shared_->ended; };
    while (!shared_->ready.wait_for(lock, std::chrono::milliseconds(20), arrived))
        if (stop && stop()) return false;
    // Lines queued before the end are handed out first; false here means ended and drained.
    if (shared_->lines.empty()) return false;
    outLine = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    return true;
}
