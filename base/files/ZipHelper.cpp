/*
 * Packs files into ZIP archives and unpacks them, on the calling thread or on a worker. Packing
 * first collects a complete list of sources with their entry names and creates the archive only if
 * every item was accepted. Unpacking works the other way: each entry is checked and written on its
 * own, and a failure is remembered while the loop goes on. The asynchronous form runs the same
 * unpacking inside a ThreadWatcher.
 */
#include "base/files/ZipHelper.h"

#include "base/files/ThreadWatcher.h"
#include "platform/io/ConfinedFolder.h"
#include "platform/io/ZipArchive.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;
using platform::Log;

namespace {

constexpr std::size_t kChunkSize = 2048;

// Adds every file below folder (sorted, so archives come out the same each time) named relative to root.
bool AddFolder(const fs::path& folder, const fs::path& root, const fs::path& archive,
               std::vector<platform::ZipSource>& sources) {
    std::error_code error;
    std::vector<fs::path> files;
    // Errors go into the code instead of being thrown. A failed step ends the loop, so error must
    // be looked at afterwards to tell a full listing from a broken one.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from error, so a failed query about one entry does not stop the listing.
        std::error_code kindError;
        // Only files are collected, so an empty folder leaves no entry in the archive.
        if (it->is_directory(kindError)) continue;
        // The archive being replaced may sit inside the folder it archives.
        if (fs::equivalent(it->path(), archive, kindError)) continue;
        files.push_back(it->path());
    }
    if (error) {
        Log::Error("Cannot list {}: {}", folder.string(), error.message());
        return false;
    }
    std::ranges::sort(files);
    // With root "save", the file "save/a/b.txt" is named "a/b.txt", with forward slashes on every
    // platform.
    for (const fs::path& file : files)
        sources.push_back({file.lexically_relative(root).generic_string(), file});
    return true;
}

// Names that could only lead outside the target, or mean something else on another system.
bool IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;
    std::size_t start = 0;
    // Compares whole parts between slashes: "a/../b" yields "a", then "..", and is refused, while
    // "a..b" is a single part and passes. The last part ends at name.size(), which moves start
    // past the end and stops the loop.
    while (start <= name.size()) {
        std::size_t slash = std::min(name.find('/', start), name.size());
        if (name.compare(start, slash - start, "..") == 0) return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

bool ZipHelper::CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath) {
    // The folder serves as its own parent: its relative path is ".", which passes the check below,
    // and its files are named without the folder's own name.
    return CreateZip(std::vector<std::string>{sourceFilePath}, sourceFilePath, destinationZipFilePath);
}

bool ZipHelper::CreateZip(const std::vector<std::string>& files, const std::string& parentPath,
                          const std::string& destinationZipFilePath) {
    const fs::path root = fs::path(parentPath).lexically_normal();
    std::vector<platform::ZipSource> sources;
    for (const std::string& item : files) {
        const fs::path path = fs::path(item).lexically_normal();
        fs::path relative = path.lexically_relative(root);
        // Against the root "save", "save/a/../b.txt" normalizes to "save/b.txt" and gives "b.txt",
        // while "other/c" gives "../other/c" and is refused. An empty result means no relative
        // path exists, as between an absolute and a relative path.
        if (relative.empty() || *relative.begin() == "..") {
            Log::Error("Cannot archive {}: it is not inside {}", item, parentPath);
            return false;
        }
        std::error_code error;
        if (fs::is_directory(path, error)) {
            // root is passed on rather than path, so files keep the listed folder's name as a
            // prefix.
            if (!AddFolder(path, root, destinationZipFilePath, sources)) return false;
        } else if (fs::is_regular_file(path, error)) {
            sources.push_back({relative.generic_string(), path});
        } else {
            Log::Error("Cannot archive {}: no such file or folder", item);
            return false;
        }
    }
    // Reached only when every item was accepted, so a bad item returns before the destination is
    // written.
    return platform::ZipArchive::Create(destinationZipFilePath, sources);
}

bool ZipHelper::UnzipFile(const std::string& srcDirPath, const std::string& destDirPath) {
    std::optional<platform::ZipArchive> archive = platform::ZipArchive::Open(srcDirPath);
    if (!archive) return false;
    std::optional<platform::ConfinedFolder> target = platform::ConfinedFolder::Open(destDirPath);
    if (!target) return false;
    // Once false it stays false; later entries are still tried.
    bool complete = true;
    std::uint64_t totalSize = 0;
    for (std::size_t index = 0; index < archive->EntryCount(); ++index) {
        std::optional<platform::ZipEntryInfo> entry = archive->Entry(index);
        if (!entry) {
            complete = false;
            continue;
        }
        if (!IsSafeEntryName(entry->Name)) {
            Log::Error("Refused the entry \"{}\" of {}: it would leave {}", entry->Name, srcDirPath,
                       destDirPath);
            complete = false;
            continue;
        }
        if (entry->IsSymlink) {
            Log::Error("Refused the entry \"{}\" of {}: links are not unpacked", entry->Name, srcDirPath);
            complete = false;
            continue;
        }
        if (!archive->Admits(*entry, totalSize)) {
            complete = false;
            continue;
        }
        if (entry->IsDirectory) {
            // The call stands left of &&, so the folder is created even after an earlier entry
            // failed.
            complete = target->CreateDirectories(entry->Name) && complete;
            continue;
        }
        std::optional<platform::ConfinedFolder::File> file = target->CreateFile(entry->Name);
        // Each step runs only if the one before it succeeded. The result of Write goes back to
        // ReadEntry, and a failing Close also counts the entry as not written.
        bool written = file && archive->ReadEntry(index, kChunkSize, [&file](auto chunk) {
            return file->Write(chunk);
        }) && file->Close();
        complete = written && complete;
    }
    return complete;
}

void ZipHelper::UnzipFileAsyn(std::string srcDirPath, std::string destDirPath,
                              std::function<void(bool complete)> onFinished) {
    // The watcher keeps the name the decompression worker has always had, whatever the codec.
    ThreadWatcher::Run("__LZMAThread__", [src = std::move(srcDirPath), dest = std::move(destDirPath),
                                          onFinished = std::move(onFinished)] {
        // Runs on the worker with strings the closure owns, so the caller's may be gone by now.
        bool complete = UnzipFile(src, dest);
        // The result and a copy of the callback travel in the delivery, which keeps onFinished off
        // the worker thread.
        return ThreadWatcher::Delivery([complete, onFinished] {
            if (onFinished) onFinished(complete);
        });
    });
}
