/*
 * Keeps a partly received download on disk, together with the offset where its next byte belongs.
 * Construction opens the temporary file and, if it ends in a valid trailer, recovers lastModified
 * and the resume offset; Write then advances position_, while RestartFromZero drops what was kept.
 * The state field must be set before Close, because it decides whether the temporary file is moved
 * into place. Destruction alone just closes the descriptor and leaves the temporary file on disk.
 */
#include "content/ContentDownload.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

using platform::Log;

namespace {

// 0001-01-01 to 1970-01-01 in 100 ns ticks.
constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t TicksPerSecond = 10000000LL;

}  // namespace

ContentDownload::ContentDownload(std::string fullName, bool isNew) : fileFullName(std::move(fullName)) {
    OpenFile(isNew, true);
}

ContentDownload::~ContentDownload() {
    CloseStream();
}

// One second after the Unix epoch, for example, gives 621355968010000000 ticks.
std::int64_t ContentDownload::TicksFromUnixSeconds(std::int64_t seconds) {
    return UnixEpochTicks + seconds * TicksPerSecond;
}

// Integer division drops any fraction of a second.
std::int64_t ContentDownload::UnixSecondsFromTicks(std::int64_t ticks) {
    return (ticks - UnixEpochTicks) / TicksPerSecond;
}

// Failures are caught and logged here, so a caller learns of them from HasStream. failedRetry
// allows one second attempt with a fresh file; that attempt passes false, which ends the
// recursion.
void ContentDownload::OpenFile(bool isNew, bool failedRetry) {
    const std::string tempPath = TempPath();
    std::error_code ignored;
    try {
        const std::filesystem::path folder = std::filesystem::path(fileFullName).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder);
        lastModified.reset();
        lastTimeCompletedLength = 0;
        position_ = 0;
        if (isNew || !std::filesystem::exists(tempPath)) {
            Log::Info("WebRequestDownload - OpenFile - create new file\n" + tempPath);
            fd_ = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "open");
            return;
        }
        Log::Info("WebRequestDownload - OpenFile - read old file\n" + tempPath);
        fd_ = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "open");
        struct stat info {};
        if (::fstat(fd_, &info) != 0) throw std::system_error(errno, std::generic_category(), "stat");
        const std::int64_t length = info.st_size;
        // A file of 32 bytes or fewer has no content in front of a trailer, so writing starts at 0
        // with lastModified empty.
        if (length <= FILE_LAST_MODIFIED_SIZE) return;
        char trailer[FILE_LAST_MODIFIED_SIZE];
        if (::pread(fd_, trailer, sizeof trailer, length - FILE_LAST_MODIFIED_SIZE) !=
            FILE_LAST_MODIFIED_SIZE)
            throw std::system_error(errno, std::generic_category(), "read");
        std::int64_t ticks = 0;
        const auto [end, error] = std::from_chars(trailer, trailer + sizeof trailer, ticks);
        // All 32 characters must parse as one positive number; leading zeros are accepted.
        // Otherwise nothing is resumed and the offset stays 0.
        if (error != std::errc() || end != trailer + sizeof trailer || ticks <= 0) {
            Log::Info("WebRequestDownload - ReadLastModified: the last 32 bytes are not a tick count\n" +
                      tempPath);
            return;
        }
        lastModified = ticks;
        // The trailer is not content, so writing resumes on top of it: a 1032-byte file gives
        // offset 1000.
        position_ = length - FILE_LAST_MODIFIED_SIZE;
        lastTimeCompletedLength = position_;
    } catch (const std::exception& error) {
        Log::Error(std::string("WebRequestDownload - OpenFile:") + error.what() + "\n" + tempPath);
        CloseStream();
        // Deleting the file keeps the second attempt from meeting the same contents again.
        std::filesystem::remove(tempPath, ignored);
        lastModified.reset();
        lastTimeCompletedLength = 0;
        position_ = 0;
        if (failedRetry) OpenFile(true, false);
    }
}

bool ContentDownload::RestartFromZero() {
    if (fd_ < 0) return false;
    lastTimeCompletedLength = 0;
    // Write uses this offset rather than the descriptor's own, so truncating without resetting it
    // would leave a gap of zeros at the start.
    position_ = 0;
    return ::ftruncate(fd_, 0) == 0;
}

int ContentDownload::Write(std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // pwrite may accept only part of the bytes, so the loop goes on from the first unwritten
        // one.
        const ssize_t result = ::pwrite(fd_, bytes.data() + written, bytes.size() - written, position_);
        if (result < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<std::size_t>(result);
        // Advanced after each partial write, so after a later error position_ still marks the end
        // of the stored bytes, where Close puts the trailer.
        position_ += result;
    }
    return 0;
}

void ContentDownload::CloseStream() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void ContentDownload::Close(std::optional<std::int64_t> lastModifiedTicks) {
    if (state == ContentStateEnum::Failed && lastModifiedTicks && fd_ >= 0) {
        char trailer[FILE_LAST_MODIFIED_SIZE + 1];
        // Zero padding fills exactly 32 characters, so an 18-digit tick count gets 14 leading
        // zeros; the extra array byte holds the terminator, which is not written.
        std::snprintf(trailer, sizeof trailer, "%032lld", static_cast<long long>(*lastModifiedTicks));
        // Cut whatever lies beyond, so the trailer is really the file's last 32 bytes.
        if (Write({reinterpret_cast<const std::uint8_t*>(trailer), FILE_LAST_MODIFIED_SIZE}) != 0 ||
            ::ftruncate(fd_, position_) != 0)
            Log::Error("WebRequestDownload - could not keep the received part of " + TempPath() + ": " +
                       std::strerror(errno));
    }
    CloseStream();
    const std::string tempPath = TempPath();
    std::error_code error;
    if (!std::filesystem::exists(tempPath, error)) return;
    if (state == ContentStateEnum::Completed) {
        std::filesystem::remove(fileFullName, error);
        // This call overwrites error, so a failed removal of the old file is not reported by
        // itself.
        std::filesystem::rename(tempPath, fileFullName, error);
        if (error)
            Log::Error("WebRequestDownload - could not move " + tempPath + " into place: " + error.message());
    } else if (!lastModifiedTicks) {
        std::filesystem::remove(tempPath, error);
    }
}
