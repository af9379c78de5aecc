/*
 * Appends events as JSON lines to a file that is opened on the first write and then kept open.
 * Each write builds the line, opens the file if needed, rotates it when the line would exceed the
 * limit, and then appends. The open descriptor, its path and a running byte count sit in one
 * shared record. Failures drop the event and never reach the caller.
 */
#include "platform/sdk/EventLog.h"

#include "platform/device/Paths.h"
#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace platform {

namespace {

struct LogFile {
    int fd = -1;
    std::filesystem::path path;
    // Bytes in the open file, read once at opening and then counted up by Write, so the limit
    // check needs no system call.
    std::uintmax_t size = 0;
    std::uintmax_t limit = EventLog::DefaultSizeLimit;
    // Silences further errors after the first; it stays set until Close.
    bool failureLogged = false;
};

LogFile& File() {
    static LogFile file;
    return file;
}

void CloseFile(LogFile& file) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
}

// Stores the path it opened, which Rotate and the error messages use later. A failure to create
// the folder is not checked here because the open call then fails and is reported. The file is
// readable and writable by its owner only, and is not passed on to programs started with exec.
bool OpenFile(LogFile& file) {
    file.path = EventLog::Path();
    std::error_code error;
    std::filesystem::create_directories(file.path.parent_path(), error);
    file.fd = ::open(file.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file.fd < 0) return false;
    struct stat info {};
    file.size = ::fstat(file.fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    return true;
}

// Leaves the file closed, so the caller must open it again. If the rename fails, that reopening
// finds the same full file: events keep being appended, and the next Write tries to rotate again.
void Rotate(LogFile& file) {
    CloseFile(file);
    std::error_code error;
    std::filesystem::rename(file.path, EventLog::RotatedPath(), error);
    if (error) Log::Warning("EventLog: cannot rotate {}: {}", file.path.string(), error.message());
}

// "2026-12-24T20:10:47.123Z"
std::string Timestamp() {
    using namespace std::chrono;
    // One clock reading supplies both the seconds and the milliseconds, so the two parts belong to
    // the same moment.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// Loops because write may accept only part of the data, and repeats a call that a signal
// interrupted. Any other error ends it, possibly with part of the line already written.
bool WriteAll(int fd, const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        ssize_t written = ::write(fd, line.data() + done, line.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void ReportFailure(LogFile& file, const char* what) {
    if (file.failureLogged) return;
    file.failureLogged = true;
    Log::Error("EventLog: cannot {} {}: {}; events are dropped", what, file.path.string(),
               std::strerror(errno));
}

}  // namespace

std::filesystem::path EventLog::Path() {
    return Paths::DataFolder() / "events.jsonl";
}

std::filesystem::path EventLog::RotatedPath() {
    return Paths::DataFolder() / "events.1.jsonl";
}

void EventLog::SetSizeLimit(std::uintmax_t bytes) {
    File().limit = bytes;
}

void EventLog::Close() {
    CloseFile(File());
    File().failureLogged = false;
}

void EventLog::Write(std::string_view sdk, std::string_view event, const nlohmann::json& fields) {
    // The ordered variant keeps the keys as inserted, so each line begins with its time.
    nlohmann::ordered_json record;
    record["time"] = Timestamp();
    record["sdk"] = sdk;
    record["event"] = event;
    record["fields"] = fields.is_null() ? nlohmann::json::object() : fields;
    // Bad UTF-8 in a field (a network name, an error text) must not lose the event.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';

    LogFile& file = File();
    if (file.fd < 0 && !OpenFile(file)) return ReportFailure(file, "open");
    // With a limit of 100, a file of 80 bytes still takes a line of 20, but one of 90 is rotated
    // first. An empty file is never rotated, so a line longer than the limit is still written.
    if (file.size > 0 && file.size + line.size() > file.limit) {
        Rotate(file);
        if (!OpenFile(file)) return ReportFailure(file, "open");
    }
    if (!WriteAll(file.fd, line)) return ReportFailure(file, "write to");
    file.size += line.size();
}

}  // namespace platform
