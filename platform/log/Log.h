#pragma once
// The engine log: info, warning and error lines on standard error. Rich-text colour tags such as
// "<color=red>" are part of the game's texts and are kept as written.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view text);

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Lines below this level are dropped (tests and benchmarks quieten the log).
    static void SetMinimumLevel(LogLevel level);

    /// Every line is also handed to the listener, on the thread that wrote it. Returns an id for
    /// RemoveListener. Used by tests that pin log texts and by the driver.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

/// Collects every log line while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel Level;
        std::string Text;
    };
    std::vector<Line> Lines() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;  // lines may arrive from worker threads
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace platform
