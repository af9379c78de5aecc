#pragma once
// The destination file of one download: a temporary file (final path + ".download") that keeps the
// received bytes across failed attempts, followed by a 32-digit Last-Modified trailer when the attempt
// that failed had one, so the next attempt can resume; it is moved to the final path once complete.
//
// Not locked: its one owner (WebRequestDownload) calls it under its own lock.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class ContentDownload {
public:
    enum class ContentStateEnum { Downloading = 0, Canceling = 1, Completed = 2, Failed = 3 };

    static constexpr int FILE_LAST_MODIFIED_SIZE = 32;
    static constexpr int BUFFER_SIZE = 1024;
    static constexpr const char* TEMP_EXTENSION_NAME = ".download";

    /// Opens the temporary file at once: a fresh one when isNew, else the kept one to resume.
    ContentDownload(std::string fullName, bool isNew);
    ~ContentDownload();
    ContentDownload(const ContentDownload&) = delete;
    ContentDownload& operator=(const ContentDownload&) = delete;

    std::string TempPath() const { return fileFullName + TEMP_EXTENSION_NAME; }
    bool HasStream() const { return fd_ >= 0; }

    /// Starts the file over from offset 0 with nothing kept (a full body is coming).
    bool RestartFromZero();
    /// Appends at the write position; 0 on success, else the errno of the failure.
    int Write(std::span<const std::uint8_t> bytes);

    /// Closes the file: Completed moves the temporary file to the final path; otherwise the trailer is
    /// written when lastModifiedTicks is set (resumable), and the temporary file deleted when it is not.
    void Close(std::optional<std::int64_t> lastModifiedTicks);

    /// 100 ns ticks since 0001-01-01 00:00:00 of a Unix time, and back.
    static std::int64_t TicksFromUnixSeconds(std::int64_t seconds);
    static std::int64_t UnixSecondsFromTicks(std::int64_t ticks);

    std::string fileFullName;
    std::optional<std::int64_t> lastModified;  // ticks read from the trailer
    std::int64_t lastTimeCompletedLength = 0;
    ContentStateEnum state = ContentStateEnum::Downloading;
    std::optional<std::int64_t> responseLastModified;  // ticks of the response being written, if it had one

private:
    void OpenFile(bool isNew, bool failedRetry);
    void CloseStream();

    int fd_ = -1;
    std::int64_t position_ = 0;
};
