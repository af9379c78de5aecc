/*
 * Sends each log line to a coloured standard-error logger and to registered listeners. Write is
 * the common path: under the state's mutex it copies the listener map and prints the line if its
 * level is high enough, then calls the copies after unlocking. LogCapture is built on this,
 * registering a listener that stores lines under a mutex of its own.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    // spdlog registers the logger by name and throws on a duplicate, so LogState may be
    // constructed only once; State sees to that.
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("game");
    std::map<int, Log::Listener> listeners;
    // Ids only grow, so the map also calls listeners in the order they were added.
    int nextId = 1;
    LogLevel minimum = LogLevel::Info;

    LogState() { logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v"); }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        listeners = state.listeners;
        // The minimum applies to standard error alone; listeners receive lines below it as well.
        if (level >= state.minimum) {
            switch (level) {
                case LogLevel::Info:
                    state.logger->info(text);
                    break;
                case LogLevel::Warning:
                    state.logger->warn(text);
                    break;
                case LogLevel::Error:
                    state.logger->error(text);
                    break;
            }
        }
    }
    // Listeners run outside the lock so they may log themselves.
    if (!listeners.empty()) {
        std::string line(text);
        for (auto& [id, listener] : listeners)
            listener(level, line);
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

LogCapture::LogCapture() {
    // The callback captures this, so the object must stay at its address and unregister in its
    // destructor.
    id_ = Log::AddListener([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_)
        if (line.Text.find(text) != std::string::npos) return true;
    return false;
}

// The level must match exactly; a search for Warning does not find Error lines.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_)
        if (line.Level == level && line.Text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace platform
