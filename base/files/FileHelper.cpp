/*
 * Does the toolkit's disk and URL work with static functions that keep no state between calls.
 * Text holding "://" goes through UrlRequest, and other paths go to std::filesystem or FileBytes.
 * The blocking readers hold the calling thread, while the routines await the same kind of request
 * and then deliver through a callback or a written file. Byte writes end in WriteFile, and folder
 * copies go file by file through copy_file. The std::filesystem calls that touch the disk take an
 * error_code, so their failures become log lines and return values, not exceptions.
 */
#include "base/files/FileHelper.h"

#include "base/files/Platform.h"
#include "base/files/UrlRequest.h"
#include "platform/device/Paths.h"
#include "platform/io/Crc32.h"
#include "platform/io/FileBytes.h"
#include "platform/io/PropertyList.h"
#include "platform/log/Log.h"
#include "platform/res/ContentBundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::Log;

namespace {

bool IsUrl(std::string_view path) {
    return path.find("://") != std::string_view::npos;
}

// The blocking readers wait this long for a URL; the blocking copy waits longer, as its files are bigger.
constexpr double kBlockingReadSeconds = 10;
constexpr double kBlockingCopySeconds = 60;

// The bytes behind a URL, polled without yielding for at most `seconds`, or nothing with error set.
std::optional<std::vector<std::uint8_t>> ReadUrl(const std::string& url, std::string& error,
                                                 double seconds = kBlockingReadSeconds) {
    std::shared_ptr<UrlRequest> request = UrlRequest::Get(url);
    request->WaitBlocking(seconds);
    // Failure is judged by the error text alone, so an empty body without an error counts as
    // success and gives an empty vector, not nothing.
    if (!request->Error().empty()) {
        error = request->Error();
        return std::nullopt;
    }
    return request->Bytes();
}

// Disk bytes and the bytes of a blocking URL read share this decoder, so the same content gives
// the same text by either way.
std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return UrlRequest::DecodeText(bytes);
}

std::string CopyUrlOf(const std::string& src) {
    return src.find("///") == std::string::npos ? "file:///" + src : src;
}

// The folder copies build a target as folder + name, which needs exactly this separator: "out" and
// "out/" both give "out/".
std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path.push_back('/');
    return path;
}

std::string StreamingAssetsPath(const std::string& path) {
    return Platform::STREAMING_ASSETS_PATH() + "/" + path;
}

// True when inner is outer or lies inside it, compared after resolving links and "..".
bool IsWithin(const std::string& inner, const std::string& outer) {
    std::error_code error;
    fs::path a = fs::weakly_canonical(inner, error);
    fs::path b = fs::weakly_canonical(outer, error);
    if (error) return false;
    // Compares whole path components, not characters. With outer /a/b, inner /a/b/c uses up all of
    // outer and is within it; inner /a/bc stops at "b" against "bc", and that leftover component
    // makes the answer false.
    auto [end, ignored] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    for (auto rest = end; rest != b.end(); ++rest) {
        if (!rest->empty()) return false;  // a trailing "/" leaves an empty last component
    }
    return true;
}

// A folder's entries sorted by name, so copies run in the same order everywhere.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder, std::error_code& error) {
    std::vector<fs::directory_entry> entries;
    // Uses increment(error) because ++ would throw. An error ends the loop with whatever was
    // gathered so far, so callers must check error before they trust the list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    std::ranges::sort(entries, {}, [](const fs::directory_entry& e) { return e.path().filename(); });
    return entries;
}

bool WriteFile(const std::string& path, FileHelper::Bytes bytes, std::int64_t length) {
    // Checked before the file is opened, because opening truncates: a refused length leaves an
    // existing file as it was. A zero or negative length passes and produces an empty file.
    if (length > static_cast<std::int64_t>(bytes.size())) {
        Log::Error("Cannot write {}: {} bytes asked of {}", path, length, bytes.size());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out && length > 0) out.write(reinterpret_cast<const char*>(bytes.data()), length);
    // Closing flushes the buffer, so a late failure such as a full disk only shows in the stream
    // state afterwards. Testing out before the close would miss it; a failed open is caught by the
    // same test.
    out.close();
    if (!out) {
        Log::Error("Cannot write {}", path);
        return false;
    }
    return true;
}

// A bare name such as "a.txt" has an empty parent and needs no folder. A failure here is only
// logged; the write or copy that follows then fails and reports the result.
void CreateParentFolder(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) FileHelper::ConfirmDirectory(parent.string());
}

// The extension as the game's tables name it: from the last "." of the last component, with the dot;
// "" when the name ends with the dot or has none.
std::string ExtensionOf(const std::string& name) {
    // The slash keeps a dot in a folder name from counting: "v1.2/map" has no extension.
    // "a.tar.gz" gives ".gz", "a." gives "", and ".png" gives ".png", where std::filesystem would
    // see no extension.
    std::size_t slash = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == name.size())
        return {};
    return name.substr(dot);
}

FileAttributes AttributesOf(const fs::directory_entry& entry) {
    std::error_code error;
    FileAttributes attributes = FileAttributes::None;
    // Reads the entry itself and not a link's target, so a link to a folder gets SymbolicLink
    // without Directory.
    fs::file_status status = entry.symlink_status(error);
    if (fs::is_symlink(status)) attributes = attributes | FileAttributes::SymbolicLink;
    if (fs::is_directory(status)) attributes = attributes | FileAttributes::Directory;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        attributes = attributes | FileAttributes::ReadOnly;
    }
    if (entry.path().filename().string().starts_with('.')) attributes = attributes | FileAttributes::Hidden;
    // Normal stands alone and is never combined with another flag. A writable folder ".cache"
    // gives Directory | Hidden, 16 + 2 = 18, while a plain writable file gives 128.
    return attributes == FileAttributes::None ? FileAttributes::Normal : attributes;
}

}  // namespace

std::string FileHelper::GetWritableFolderPath(const std::string& folder) {
    std::string path = Platform::PERSISTENT_DATA_PATH() + "/" + folder;
    ConfirmDirectory(path);
    return path;
}

// Caches share the writable data folder, so the same name passed to both methods gives the same
// directory.
std::string FileHelper::GetCachesFolderPath(const std::string& folder) {
    return GetWritableFolderPath(folder);
}

std::string FileHelper::GetTemporaryFolderPath() {
    return platform::Paths::TemporaryFolder().string() + "/";
}

void FileHelper::ConfirmDirectory(const std::string& dir) {
    std::error_code error;
    // A folder that already exists is not an error, so this can be called before every write.
    // Missing parents are created too.
    fs::create_directories(dir, error);
    if (error) Log::Error("Cannot create the folder {}: {}", dir, error.message());
}

bool FileHelper::CopyFile(const std::string& src, const std::string& dest, bool overwrite) {
    std::error_code error;
    // Links are followed here, so a link to a regular file can be copied, while a folder or a
    // missing src returns false before dest's folder is created.
    if (!fs::is_regular_file(src, error)) return false;
    CreateParentFolder(dest);
    fs::copy_file(src, dest, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none,
                  error);
    if (error) {
        Log::Error("Cannot copy {} to {}: {}", src, dest, error.message());
        return false;
    }
    return true;
}

bool FileHelper::WriteTextToFile(const std::string& path, std::string_view text) {
    // Only a view of the caller's characters is passed on. The file is opened in binary mode, so
    // line ends are written as they are and no byte-order mark is added.
    return WriteBytesToFile(path, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileHelper::WriteBytesToFile(const std::string& path, Bytes bytes) {
    return WriteBytesToFile(path, bytes, static_cast<std::int64_t>(bytes.size()));
}

bool FileHelper::WriteBytesToFile(const std::string& path, Bytes bytes, std::int64_t length) {
    CreateParentFolder(path);
    return WriteFile(path, bytes, length);
}

// The folder must already exist; otherwise the open fails, which is logged and returns false.
bool FileHelper::CreateAssetbundleFile(const std::string& path, Bytes bytes, std::int64_t length) {
    return WriteFile(path, bytes, length);
}

std::string FileHelper::ReadFileAllText(const std::string& path) {
    if (IsUrl(path)) {
        std::string error;
        std::optional<std::vector<std::uint8_t>> bytes = ReadUrl(path, error);
        if (!bytes) {
            Log::Error(error);
            return {};
        }
        return TextOf(*bytes);
    }
    std::error_code error;
    // Tested apart from the read so that a missing file and an unreadable one get different
    // messages. A folder counts as missing.
    if (!fs::is_regular_file(path, error)) {
        Log::Error("File not exist at: " + path);
        return {};
    }
    std::optional<std::vector<std::uint8_t>> bytes = platform::FileBytes::ReadAll(path);
    if (!bytes) {
        Log::Error("Cannot read " + path);
        return {};
    }
    return TextOf(*bytes);
}

std::string FileHelper::ReadStreamingAssetsFileAllText(const std::string& path) {
    return ReadFileAllText(StreamingAssetsPath(path));
}

std::optional<platform::Picture> FileHelper::ReadTexture(const std::string& path) {
    if (!IsUrl(path)) return std::nullopt;
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = ReadUrl(path, error);
    if (!bytes) {
        Log::Error(error);
        return std::nullopt;
    }
    return platform::Picture::Decode(*bytes);
}

std::optional<platform::Picture> FileHelper::ReadStreamingAssetsTexture(const std::string& path) {
    return ReadTexture(StreamingAssetsPath(path));
}

// The parameters are taken by value because the routine outlives the call: its frame keeps these
// copies across each co_await, where references to the caller's strings could dangle.
platform::Routine FileHelper::ReadFileAllText(std::string path, TextCallback onFinished) {
    if (IsUrl(path)) {
        std::shared_ptr<UrlRequest> request = UrlRequest::Get(path);
        co_await request;
        if (!request->Error().empty()) Log::Error(request->Error());
        // Runs after a failed request as well, so a URL caller hears back either way and has to
        // treat "" as a possible failure.
        if (onFinished) onFinished(request->Text());
        co_return;
    }
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        Log::Error("File not exist at: " + path);
        co_return;
    }
    co_await platform::NextFrame();
    // Picks the blocking overload by its single argument. The file is checked again there, so one
    // that vanishes during the awaited frame is logged and gives "" to the callback.
    std::string text = ReadFileAllText(path);
    if (onFinished) onFinished(text);
}

platform::Routine FileHelper::ReadStreamingAssetsFileAllText(std::string path, TextCallback onFinished) {
    // Not a coroutine itself: it builds the full path at once and hands back the inner routine,
    // which owns both arguments.
    return ReadFileAllText(StreamingAssetsPath(path), std::move(onFinished));
}

platform::Routine FileHelper::ReadTexture(std::string path, TextureCallback onFinished) {
    std::optional<platform::Picture> picture;
    if (IsUrl(path)) {
        std::shared_ptr<UrlRequest> request = UrlRequest::Get(path);
        co_await request;
        if (request->Error().empty()) {
            picture = platform::Picture::Decode(request->Bytes());
        } else {
            Log::Error(request->Error());
        }
    }
    // Reached on every path, unlike in the text reader: a plain path, a failed request and an
    // undecodable image all deliver nothing, so the caller needs no separate failure signal.
    if (onFinished) onFinished(std::move(picture));
}

platform::Routine FileHelper::ReadStreamingAssetsTexture(std::string path, TextureCallback onFinished) {
    return ReadTexture(StreamingAssetsPath(path), std::move(onFinished));
}

namespace {
// Root is the type the top-level value must have, and kind is its wording for the log. Checking it
// here lets callers use the result as that type without testing again.
template <class Root>
std::optional<platform::PropertyListValue> ReadPlist(const std::string& path, const char* kind) {
    std::string text = FileHelper::ReadStreamingAssetsFileAllText(path);
    // A failed read, already logged by the text reader, and an empty file both stop here, before
    // the parser is asked.
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<platform::PropertyListValue> value = platform::PropertyList::Parse(text, &error);
    if (!value) {
        Log::Error("Cannot read the property list {}: {}", path, error);
        return std::nullopt;
    }
    if (!value->Is<Root>()) {
        Log::Error("The property list {} is not {}", path, kind);
        return std::nullopt;
    }
    return value;
}
}  // namespace

std::optional<platform::PropertyListValue> FileHelper::ReadStreamingAssetsPlist(const std::string& path) {
    return ReadPlist<platform::PropertyListValue::Dictionary>(path, "a dictionary");
}

std::optional<platform::PropertyListValue> FileHelper::ReadStreamingAssetsPlistArray(
    const std::string& path) {
    return ReadPlist<platform::PropertyListValue::Array>(path, "an array");
}

bool FileHelper::SyncCopyStreamingAssetsToFile(const std::string& src, const std::string& dest) {
    std::string url = CopyUrlOf(src);
    if (IsUrl(url)) {
        std::string error;
        // The whole file is held in memory before dest is opened, so a failed read leaves an
        // existing dest untouched.
        std::optional<std::vector<std::uint8_t>> bytes = ReadUrl(url, error, kBlockingCopySeconds);
        if (!bytes) {
            Log::Error(error + ":" + url + " src:" + src + " dest:" + dest);
            return false;
        }
        return WriteBytesToFile(dest, *bytes);
    }
    // Reached only when src holds "///" but no "://", as in "a///b"; CopyUrlOf turns a src without
    // "///" into a URL. The original text is then read as a disk path.
    std::optional<std::vector<std::uint8_t>> bytes = platform::FileBytes::ReadAll(src);
    if (!bytes) {
        Log::Error("Not exist: " + src);
        return false;
    }
    return WriteBytesToFile(dest, *bytes);
}

platform::Routine FileHelper::LoadAssetbundleFromLocal(std::string path, std::string name) {
    std::shared_ptr<UrlRequest> request = UrlRequest::Get("file:///" + path + "/" + name);
    co_await request;
    if (!request->Error().empty()) {
        Log::Error(request->Error());
        co_return;
    }
    std::optional<platform::ContentBundle> bundle = platform::ContentBundle::LoadFromMemory(request->Bytes());
    if (bundle) bundle->InstantiateMainObject();
}

platform::Routine FileHelper::CopyStreamingAssetsToFile(std::string src, std::string dest) {
    std::string url = CopyUrlOf(src);
    if (IsUrl(url)) {
        std::shared_ptr<UrlRequest> request = UrlRequest::Get(url);
        co_await request;
        if (!request->Error().empty()) {
            Log::Error(request->Error() + "\nurl:" + request->Url() + "\nsrc :" + src + "\ndest:" + dest);
            co_return;
        }
        // The result is dropped because the routine has no way to return it; WriteFile has already
        // logged a failure. The caller learns only that the routine ended.
        WriteBytesToFile(dest, request->Bytes());
        co_await platform::NextFrame();
        co_return;
    }
    std::optional<std::vector<std::uint8_t>> bytes = platform::FileBytes::ReadAll(src);
    if (!bytes) {
        Log::Error("Not exist: " + src);
        co_return;
    }
    WriteBytesToFile(dest, *bytes);
}

bool FileHelper::CopyDirectoryAllChildren(const std::string& src, const std::string& dest,
                                          const std::vector<std::string>& ignoreExtensions,
                                          const std::vector<std::string>& ignoreFolders, bool isCover,
                                          const NotifyCallback& notifyCallback) {
    // Recursion comes through this same test, so it covers the starting folder and each sub-folder
    // alike. An ignored folder counts as done, not as failed.
    if (IsIgnoreFolder(src, ignoreFolders)) return true;
    // Copying a folder into itself would feed on its own output (or, with isCover, delete what it copies).
    if (IsWithin(dest, src)) {
        Log::Error("Cannot copy the folder {} into {}, which lies inside it", src, dest);
        return false;
    }
    std::string destFolder = WithTrailingSlash(dest);
    std::error_code error;
    // The list is taken once, before anything is written, and serves both loops: files first, then
    // sub-folders.
    std::vector<fs::directory_entry> entries = SortedEntries(src, error);
    // Ends this folder only. In a recursive call the parent goes on with the next sub-folder.
    if (error) {
        Log::Error("Cannot list {}: {}", src, error.message());
        return true;
    }
    bool destReady = false;
    for (const fs::directory_entry& entry : entries) {
        std::error_code kindError;
        // Follows links, so a link to a folder is skipped here and again in the second loop, while
        // a link to a file is copied as the file's content.
        if (entry.is_directory(kindError)) continue;
        std::string name = entry.path().filename().string();
        std::string target = destFolder + name;
        if (IsIgnoreFile(name, ignoreExtensions)) continue;
        std::error_code copyError;
        // Looks at the target itself, so a dangling link there also counts as existing and is kept
        // unless isCover is set.
        if (fs::exists(fs::symlink_status(target, kindError))) {
            if (!isCover) continue;
            // Removing first, not overwriting, means a link at the target is replaced and the file
            // it points to is not written through. A non-empty folder in the way cannot be removed
            // and is logged as a failed copy.
            fs::remove(target, copyError);
        }
        // create_directories returns false when the folder already exists, so the lack of an error
        // also counts as ready. Waiting until the first file is really copied keeps folders whose
        // files are all skipped from appearing empty in dest.
        if (!destReady && !copyError) destReady = fs::create_directories(destFolder, copyError) || !copyError;
        if (!copyError) fs::copy_file(entry.path(), target, copyError);
        if (copyError) {
            Log::Error("Cannot copy {} to {}: {}", entry.path().string(), target, copyError.message());
            continue;
        }
        if (notifyCallback) notifyCallback(target);
    }
    for (const fs::directory_entry& entry : entries) {
        // Linked folders are not entered: a link back up the tree would never end.
        std::error_code kindError;
        if (entry.is_symlink(kindError) || !entry.is_directory(kindError)) continue;
        CopyDirectoryAllChildren(entry.path().string(), destFolder + entry.path().filename().string(),
                                 ignoreExtensions, ignoreFolders, isCover, notifyCallback);
    }
    // The folder takes the source folder's permissions last, so a read-only source still lets us fill it.
    if (destReady) {
        fs::permissions(destFolder, fs::status(src, error).permissions(), error);
        if (error) Log::Error("Cannot set the permissions of {}: {}", destFolder, error.message());
    }
    return true;
}

bool FileHelper::CopyDirectoryToFlatFolder(const std::string& src, const std::string& dest,
                                           const std::vector<std::string>& ignoreExtensions) {
    std::string srcFolder = src;
    std::ranges::replace(srcFolder, '\\', '/');
    srcFolder = WithTrailingSlash(srcFolder);
    std::string destFolder = WithTrailingSlash(dest);
    // Emptying dest must never delete the files about to be copied.
    if (IsWithin(destFolder, srcFolder) || IsWithin(srcFolder, destFolder)) {
        Log::Error("Cannot flatten {} into {}: the folders overlap", srcFolder, destFolder);
        return false;
    }
    std::error_code error;
    // Must come before dest is touched: with a mistyped src the old content of dest survives.
    if (!fs::is_directory(srcFolder, error)) {
        Log::Error("Cannot flatten {}: no such folder", srcFolder);
        return false;
    }
    if (!fs::exists(destFolder, error)) {
        fs::create_directories(destFolder, error);
    } else if (!fs::is_empty(destFolder, error)) {
        // Removes dest along with its content, so it is created again on the next line. An empty
        // dest is left in place.
        fs::remove_all(destFolder, error);
        if (!error) fs::create_directories(destFolder, error);
    }
    if (error) {
        Log::Error("Cannot prepare the folder {}: {}", destFolder, error.message());
        return false;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(srcFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        // Linked folders add nothing: the test follows the link and skips it, and the iterator
        // does not descend into links by default.
        if (!it->is_directory(kindError) && !IsIgnoreFile(it->path().filename().string(), ignoreExtensions)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        Log::Error("Cannot list {}: {}", srcFolder, error.message());
        return false;
    }
    // Sorting fixes which file wins when two flatten to one name. "a/b_c.png" and "a_b/c.png" both
    // become "a_b_c.png"; "a" sorts before "a_b", so the second overwrites the first.
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        std::string relative = file.lexically_relative(srcFolder).generic_string();
        std::ranges::replace(relative, '/', '_');
        std::string target = destFolder + relative;
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, error);
        if (error) {
            Log::Error("Cannot copy {} to {}: {}", file.string(), target, error.message());
            // The first failure stops the run, and the files already copied stay in dest.
            return false;
        }
        Log::Info(file.string() + "\n=>\n" + target);
    }
    return true;
}

// The match is exact, case and dot included: ".png" in the list skips "a.png" but not "a.PNG", and
// "png" matches nothing. A name without an extension is never ignored.
bool FileHelper::IsIgnoreFile(const std::string& name, const std::vector<std::string>& ignoreExtensions) {
    std::string extension = ExtensionOf(name);
    return !extension.empty() && std::ranges::find(ignoreExtensions, extension) != ignoreExtensions.end();
}

bool FileHelper::IsIgnoreFolder(const std::string& path, const std::vector<std::string>& ignoreFolders) {
    std::string trimmed = path;
    // Trailing separators would leave an empty last component: "a/b//" is cut to "a/b" and
    // compared as "b". The size test stops at a lone "/".
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.pop_back();
    std::size_t slash = trimmed.find_last_of("/\\");
    std::string last = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    return std::ranges::find(ignoreFolders, last) != ignoreFolders.end();
}

void FileHelper::DeleteFile(const std::string& path, const std::string& name) {
    std::error_code error;
    // No separator is added, so path must end with "/" to name something inside that folder. An
    // empty directory of that name is removed too.
    fs::remove(path + name, error);
    if (error) Log::Error("Cannot delete {}: {}", path + name, error.message());
}

bool FileHelper::DeleteFiles(const std::string& path, const std::string& filesName) {
    std::error_code error;
    std::string file = path + "/" + filesName;
    if (!fs::is_directory(path, error) || !fs::is_regular_file(file, error)) return false;
    if (!fs::remove(file, error)) {
        Log::Error("Cannot delete {}: {}", file, error.message());
        return false;
    }
    return true;
}

void FileHelper::DeleteAllChild(const std::string& path, FileAttributes filter) {
    std::error_code error;
    std::vector<fs::directory_entry> entries = SortedEntries(path, error);
    if (error) {
        Log::Error("Cannot list {}: {}", path, error.message());
        return;
    }
    for (const fs::directory_entry& entry : entries) {
        // One shared flag is enough to keep an entry: the 18 of a folder ".cache" against Hidden
        // (2) gives 2, so it stays. A filter of None keeps nothing. Only direct children are
        // tested, so a hidden file inside a deleted sub-folder goes with it.
        if ((AttributesOf(entry) & filter) != FileAttributes::None) continue;
        // remove_all removes a link itself, never what it points to.
        fs::remove_all(entry.path(), error);
        if (error) {
            Log::Error("Cannot delete {}: {}", entry.path().string(), error.message());
            error.clear();
        }
    }
}

std::int64_t FileHelper::GetFileSize(const std::string& path) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

int FileHelper::GetAllFileSize(const std::string& folder) {
    std::error_code error;
    std::int64_t kibibytes = 0;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError))
            kibibytes += static_cast<std::int64_t>(it->file_size(sizeError) / 1024);
    }
    return static_cast<int>(kibibytes);
}

std::uint32_t FileHelper::GetFileCrc(const std::string& path) {
    // 0 is also a possible checksum, so callers that must tell a missing file apart need their own
    // check.
    return platform::Crc32::OfFile(path).value_or(0);
}

std::string FileHelper::AbsoluteToRelativePath(const std::string& root, const std::string& absolute) {
    std::string path = absolute;
    std::ranges::replace(path, '\\', '/');
    std::size_t at = path.rfind(root);
    if (at == std::string::npos) return absolute;
    std::string relative = path.substr(at + root.size());
    if (relative.starts_with('/')) relative.erase(0, 1);
    return relative;
}

std::string FileHelper::GetPathWithoutExtension(const std::string& name) {
    // Searches the whole text, folders included, unlike ExtensionOf: "ui/a.tar.gz" gives
    // "ui/a.tar", and "v1.2/map" gives "v1".
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileHelper::CreateFileName(const std::string& path, int no, const std::string& suffix,
                                       int minDigits) {
    // Widened to 64 bits before negating, because the lowest int has no positive counterpart in
    // int. The sign is kept out of digits so that zeros go after it: "img", -7, ".png" and 3
    // digits give "img-007.png".
    std::string digits = std::to_string(no < 0 ? -static_cast<std::int64_t>(no) : no);
    if (minDigits > static_cast<int>(digits.size())) digits.insert(0, minDigits - digits.size(), '0');
    return path + (no < 0 ? "-" : "") + digits + suffix;
}
