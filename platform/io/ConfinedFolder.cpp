/*
 * Creates folders and files below one root, reaching them step by step from an open directory
 * descriptor rather than by a full path. OpenParent does the walk for both CreateDirectories and
 * CreateFile, and the File that CreateFile returns is then written and closed. Each object owns
 * its descriptor, with -1 meaning it has none.
 */
#include "platform/io/ConfinedFolder.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

// "/a//b/./c" gives a, b, c: a leading slash does not lead to the system root. ".." is kept for
// the caller to refuse. The views point into relative, whose text must outlive them.
std::vector<std::string_view> Parts(std::string_view relative) {
    std::vector<std::string_view> parts;
    while (!relative.empty()) {
        std::size_t slash = relative.find('/');
        std::string_view part = relative.substr(0, slash);
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string_view::npos) break;
        relative.remove_prefix(slash + 1);
    }
    return parts;
}

}  // namespace

std::optional<ConfinedFolder> ConfinedFolder::Open(const std::filesystem::path& root) {
    std::error_code error;
    // The error is not looked at, because the open below fails if the folder is still not there.
    std::filesystem::create_directories(root, error);
    int descriptor = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        Log::Error("Cannot open the folder {}: {}", root.string(), std::strerror(errno));
        return std::nullopt;
    }
    return ConfinedFolder(descriptor, root);
}

// The source is left with -1, so its destructor does not close the descriptor now held here.
ConfinedFolder::ConfinedFolder(ConfinedFolder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), root_(std::move(other.root_)) {}

ConfinedFolder& ConfinedFolder::operator=(ConfinedFolder&& other) noexcept {
    // Swapping hands the old descriptor to other, whose destructor closes it.
    std::swap(descriptor_, other.descriptor_);
    std::swap(root_, other.root_);
    return *this;
}

ConfinedFolder::~ConfinedFolder() {
    if (descriptor_ >= 0) close(descriptor_);
}

// Returns a descriptor the caller must close, or -1 once the reason is logged. Without includeLast
// the final part is stored in last, which must not be null then, and is not opened: "a/b/c.txt"
// creates a and a/b and stores c.txt.
int ConfinedFolder::OpenParent(std::string_view relative, bool includeLast, std::string* last) {
    std::vector<std::string_view> parts = Parts(relative);
    // All parts are checked before the first folder is made, so a refused path leaves nothing
    // behind.
    for (std::string_view part : parts) {
        if (part == "..") {
            Log::Error("Refused \"{}\" under {}: it names a parent folder", relative, root_.string());
            return -1;
        }
    }
    if (!includeLast) {
        if (parts.empty()) {
            Log::Error("No file name in \"{}\" under {}", relative, root_.string());
            return -1;
        }
        *last = parts.back();
        parts.pop_back();
    }
    // A duplicate, because the loop closes each folder as it steps into the next and the object's
    // own descriptor must stay open.
    int folder = dup(descriptor_);
    for (std::string_view part : parts) {
        std::string name(part);
        int next = -1;
        // EEXIST says only that the name is taken; the openat then decides whether a real folder
        // has it.
        if (mkdirat(folder, name.c_str(), 0755) == 0 || errno == EEXIST) {
            // O_NOFOLLOW: a link standing where a folder is expected fails instead of leading elsewhere.
            next = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            // Logged before the close, which could overwrite errno.
            Log::Error("Refused to create \"{}\" under {}: {}", relative, root_.string(),
                       std::strerror(errno));
            close(folder);
            return -1;
        }
        close(folder);
        folder = next;
    }
    return folder;
}

// An empty path or "." has no parts and succeeds without creating anything.
bool ConfinedFolder::CreateDirectories(std::string_view relative) {
    int folder = OpenParent(relative, true, nullptr);
    if (folder < 0) return false;
    close(folder);
    return true;
}

std::optional<ConfinedFolder::File> ConfinedFolder::CreateFile(std::string_view relative) {
    std::string name;
    int folder = OpenParent(relative, false, &name);
    if (folder < 0) return std::nullopt;
    // O_NONBLOCK: a FIFO planted at the name must not block the open waiting for a reader. Nothing is
    // truncated before the file is known to be a plain file (O_NONBLOCK changes nothing for those).
    int descriptor =
        openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Saved because the close may change errno before it is reported.
    int openError = errno;
    close(folder);
    if (descriptor < 0) {
        Log::Error("Refused to write \"{}\" under {}: {}", relative, root_.string(),
                   std::strerror(openError));
        return std::nullopt;
    }
    struct stat status {};
    // Asks about the open descriptor, not the name, so the answer holds for the very file that
    // gets written even if the name is replaced meanwhile.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        Log::Error("Refused to write \"{}\" under {}: something other than a file stands there", relative,
                   root_.string());
        close(descriptor);
        return std::nullopt;
    }
    if (ftruncate(descriptor, 0) != 0) {
        Log::Error("Cannot empty \"{}\" under {}: {}", relative, root_.string(), std::strerror(errno));
        close(descriptor);
        return std::nullopt;
    }
    return File(descriptor, (root_ / std::string(relative)).string());
}

ConfinedFolder::File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), name_(std::move(other.name_)) {}

ConfinedFolder::File& ConfinedFolder::File::operator=(File&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    std::swap(name_, other.name_);
    return *this;
}

ConfinedFolder::File::~File() {
    if (descriptor_ >= 0) close(descriptor_);
}

// write may take fewer bytes than offered: if 4 of 10 go out, the loop offers the other 6. On
// false, some of the bytes may already be in the file.
bool ConfinedFolder::File::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Log::Error("Cannot write {}: {}", name_, std::strerror(errno));
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Closing can report an earlier write that failed, which the destructor would ignore, so call this
// to learn the outcome. The descriptor is given up first; a second call does nothing and returns
// true.
bool ConfinedFolder::File::Close() {
    int descriptor = std::exchange(descriptor_, -1);
    if (descriptor >= 0 && close(descriptor) != 0) {
        Log::Error("Cannot write {}: {}", name_, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace platform
