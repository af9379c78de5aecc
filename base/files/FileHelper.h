#pragma once
// The file toolkit: writable folders, reading text, images and property lists from a path or a URL,
// copying packaged files into writable storage, copying and flattening folders, deleting, sizes and CRCs.
// Readers return "" or nothing and log; writers log and return false. Paths are plain strings; a path
// holding "://" is a URL. The forms taking onFinished return a stepped routine for the caller to start on
// a host; onFinished runs on the main thread.
#include "platform/io/Picture.h"
#include "platform/io/PropertyListValue.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// What DeleteAllChild filters on, with the meaning these flags have on Linux: read-only = the owner may
/// not write, hidden = the name starts with ".", symbolic link = the entry is a link (never followed);
/// normal = none of the others.
enum class FileAttributes : unsigned {
    None = 0,
    ReadOnly = 1,
    Hidden = 2,
    Directory = 16,
    Normal = 128,
    SymbolicLink = 1024,
};
constexpr FileAttributes operator|(FileAttributes a, FileAttributes b) {
    return static_cast<FileAttributes>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr FileAttributes operator&(FileAttributes a, FileAttributes b) {
    return static_cast<FileAttributes>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

class FileHelper {
public:
    using Bytes = std::span<const std::uint8_t>;
    using NotifyCallback = std::function<void(const std::string& target)>;
    using TextCallback = std::function<void(const std::string& text)>;
    using TextureCallback = std::function<void(std::optional<platform::Picture> picture)>;

    /// Writable data folder + "/" + folder, created if missing.
    static std::string GetWritableFolderPath(const std::string& folder);
    static std::string GetCachesFolderPath(const std::string& folder);
    /// The temporary folder + "/".
    static std::string GetTemporaryFolderPath();
    static void ConfirmDirectory(const std::string& dir);

    /// False when src is missing or the copy fails (an existing dest without overwrite fails); dest's folder
    /// is created.
    static bool CopyFile(const std::string& src, const std::string& dest, bool overwrite);

    static bool WriteTextToFile(const std::string& path, std::string_view text);
    /// Creates the folder, then creates or truncates the file and writes bytes.
    static bool WriteBytesToFile(const std::string& path, Bytes bytes);
    /// Writes the first length bytes (an empty file when length <= 0); a length beyond the bytes writes
    /// nothing and fails.
    static bool WriteBytesToFile(const std::string& path, Bytes bytes, std::int64_t length);
    /// WriteBytesToFile without creating the folder.
    static bool CreateAssetbundleFile(const std::string& path, Bytes bytes, std::int64_t length);

    /// A file's UTF-8 text (a byte-order mark dropped), or "" with the error "File not exist at: " + path.
    /// URLs: file:// is read from disk; other schemes give "" until the HTTP client exists.
    static std::string ReadFileAllText(const std::string& path);
    static std::string ReadStreamingAssetsFileAllText(const std::string& path);
    /// A URL: waits for the request, then onFinished(its text, "" when it failed). A file: waits one frame,
    /// then onFinished(its text). A missing file logs "File not exist at: " + path and never calls back.
    static platform::Routine ReadFileAllText(std::string path, TextCallback onFinished);
    static platform::Routine ReadStreamingAssetsFileAllText(std::string path, TextCallback onFinished);

    /// URLs only (a plain path gives nothing): the decoded image, or nothing.
    static std::optional<platform::Picture> ReadTexture(const std::string& path);
    static std::optional<platform::Picture> ReadStreamingAssetsTexture(const std::string& path);
    /// A URL: waits for the request, then onFinished(the decoded image or nothing); a plain path:
    /// onFinished(nothing) in the first step.
    static platform::Routine ReadTexture(std::string path, TextureCallback onFinished);
    static platform::Routine ReadStreamingAssetsTexture(std::string path, TextureCallback onFinished);

    /// A packaged property list whose root is a dictionary / an array; nothing (logged) otherwise.
    static std::optional<platform::PropertyListValue> ReadStreamingAssetsPlist(const std::string& path);
    static std::optional<platform::PropertyListValue> ReadStreamingAssetsPlistArray(const std::string& path);

    /// Copies a packaged file (src: a path or a URL; a text without "///" is taken as a path and made a
    /// file:/// URL) to dest, blocking until done. False (logged) on failure.
    static bool SyncCopyStreamingAssetsToFile(const std::string& src, const std::string& dest);
    /// The same as a stepped routine: waits for the request, writes dest and ends one frame later.
    static platform::Routine CopyStreamingAssetsToFile(std::string src, std::string dest);

    /// Stepped routine: reads the content bundle at "file:///" + path + "/" + name and, when it is read,
    /// instantiates the bundle's main object in the active scene. A missing or damaged bundle is logged.
    static platform::Routine LoadAssetbundleFromLocal(std::string path, std::string name);

    /// Copies src into dest recursively, skipping ignored extensions and folders, keeping existing targets
    /// unless isCover. Failures are logged; the result is true except that dest inside src is refused.
    static bool CopyDirectoryAllChildren(const std::string& src, const std::string& dest,
                                         const std::vector<std::string>& ignoreExtensions,
                                         const std::vector<std::string>& ignoreFolders, bool isCover,
                                         const NotifyCallback& notifyCallback = {});
    /// Copies every file below src into the single folder dest, named by its relative path with "/" made "_"
    /// (a/b/c.png arrives as a_b_c.png). A dest that holds anything is emptied first. False (logged) on any
    /// failure, and when src and dest overlap.
    static bool CopyDirectoryToFlatFolder(const std::string& src, const std::string& dest,
                                          const std::vector<std::string>& ignoreExtensions);

    /// The name's extension with its dot is one of ignoreExtensions.
    static bool IsIgnoreFile(const std::string& name, const std::vector<std::string>& ignoreExtensions);
    /// The last component of path is one of ignoreFolders.
    static bool IsIgnoreFolder(const std::string& path, const std::vector<std::string>& ignoreFolders);

    /// Deletes path + name (plain concatenation); a missing file is not an error.
    static void DeleteFile(const std::string& path, const std::string& name);
    /// Deletes path/filesName when both exist; false otherwise (errors logged, never raised).
    static bool DeleteFiles(const std::string& path, const std::string& filesName);
    /// Deletes each file and sub-folder (with its content) directly in path whose attributes share no flag
    /// with filter. Links are removed, never followed.
    static void DeleteAllChild(const std::string& path, FileAttributes filter);

    /// The file's length, 0 when missing.
    static std::int64_t GetFileSize(const std::string& path);
    /// Kibibytes of all files below folder, each file's length divided by 1024 on its own; 0 when missing.
    static int GetAllFileSize(const std::string& folder);
    /// CRC-32 of the file, 0 when missing.
    static std::uint32_t GetFileCrc(const std::string& path);

    /// The part of absolute after the last occurrence of root, without one leading "/" ("\\" read as "/");
    /// absolute when root does not occur; "" when root ends it.
    static std::string AbsoluteToRelativePath(const std::string& root, const std::string& absolute);
    /// The text before the last "." anywhere in name; name without ".".
    static std::string GetPathWithoutExtension(const std::string& name);
    /// path + no with at least minDigits digits (zero-padded, never cut) + suffix.
    static std::string CreateFileName(const std::string& path, int no, const std::string& suffix,
                                      int minDigits);
};
