/*
 * Writes ZIP files from lists of files and reads existing ones back under size, count and depth
 * limits, with each libzip call going through the ZipLibrary function table. Create does its work
 * in one call and keeps nothing; Open yields a ZipArchive that owns the libzip handle until it is
 * destroyed. A reader walks indices below EntryCount, gets the metadata from Entry, passes it to
 * Admits with a running total, then streams the bytes with ReadEntry. ReadEntry enforces the
 * per-entry size itself but not depth or total size, so those hold only if the caller asks Admits
 * first. Limits is shared by all archives and has no lock.
 */
#include "platform/io/ZipArchive.h"

#include "platform/io/ZipLibrary.h"
#include "platform/log/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace platform {

// Held by unique_ptr and moved with its ZipArchive, so the libzip archive is discarded exactly
// once. Path is kept only for log messages.
struct ZipArchive::Handle {
    const ZipLibrary* Zip = nullptr;
    zip_t* Archive = nullptr;
    std::string Path;
    ~Handle() {
        if (Archive) Zip->Discard(Archive);  // opened read-only: nothing to write back
    }
};

namespace {

// A failed open leaves no archive to ask for a message, only an integer code, so a temporary
// zip_error_t turns it into text. The text is copied before ErrorFini because the error object
// owns the string.
std::string OpenError(const ZipLibrary& zip, int code) {
    zip_error_t error;
    zip.ErrorInitWithCode(&error, code);
    std::string text = zip.ErrorStrerror(&error);
    zip.ErrorFini(&error);
    return text;
}

}  // namespace

bool ZipArchive::Create(const std::filesystem::path& archivePath, const std::vector<ZipSource>& sources) {
    const ZipLibrary* library = ZipLibrary::Get();
    if (!library) return false;
    const ZipLibrary& zip = *library;
    int code = 0;
    // ZIP_TRUNCATE ignores the entries of an existing file, so nothing from it is merged into the
    // new archive.
    zip_t* archive = zip.Open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        Log::Error("Cannot create the archive {}: {}", archivePath.string(), OpenError(zip, code));
        return false;
    }
    const time_t now = std::time(nullptr);
    for (const ZipSource& source : sources) {
        // This only describes the file to libzip; its contents must stay available until Close.
        zip_source_t* data = zip.SourceFile(archive, source.FilePath.c_str(), 0, -1 /* to the end */);
        // With ZIP_FL_OVERWRITE a repeated EntryName replaces the earlier entry instead of
        // failing.
        zip_int64_t index =
            data ? zip.FileAdd(archive, source.EntryName.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                 : -1;
        if (index < 0) {
            // FileAdd takes ownership of the source only on success; after a failure it still has
            // to be freed here.
            if (data) zip.SourceFree(data);
            Log::Error("Cannot add {} to the archive {}: {}", source.FilePath.string(), archivePath.string(),
                       zip.Strerror(archive));
            // Discard frees the archive along with its error text, so it must follow the log call.
            zip.Discard(archive);
            return false;
        }
        zip.SetFileCompression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
        zip.FileSetMtime(archive, static_cast<zip_uint64_t>(index), now, 0);
    }
    // Files are read while closing; libzip writes a temporary file and renames it into place.
    if (zip.Close(archive) != 0) {
        Log::Error("Cannot write the archive {}: {}", archivePath.string(), zip.Strerror(archive));
        // A failed Close leaves the archive allocated, so it still needs discarding.
        zip.Discard(archive);
        return false;
    }
    return true;
}

ZipLimits& ZipArchive::Limits() {
    static ZipLimits limits;
    return limits;
}

std::optional<ZipArchive> ZipArchive::Open(const std::filesystem::path& archivePath) {
    const ZipLibrary* zip = ZipLibrary::Get();
    if (!zip) return std::nullopt;
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and fail the open
    // on an inconsistency.
    zip_t* archive = zip->Open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        Log::Error("Cannot open the archive {}: {}", archivePath.string(), OpenError(*zip, code));
        return std::nullopt;
    }
    auto handle = std::make_unique<Handle>();
    handle->Zip = zip;
    handle->Archive = archive;
    handle->Path = archivePath.string();
    // Ownership passes to the object before the count is checked, so the refusal below releases
    // the archive through the destructor.
    ZipArchive opened(std::move(handle));
    // The limit is inclusive: with the default, 20000 entries pass and 20001 are refused.
    if (opened.EntryCount() > Limits().MaxEntries) {
        Log::Error("Refused the archive {}: {} entries, more than the {} allowed", archivePath.string(),
                   opened.EntryCount(), Limits().MaxEntries);
        return std::nullopt;
    }
    return opened;
}

// These members are defined here because Handle is incomplete in the header. A moved-from archive
// has a null handle_, which the other methods dereference unchecked, so it may only be destroyed
// or assigned to.
ZipArchive::ZipArchive(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

std::size_t ZipArchive::EntryCount() const {
    zip_int64_t count = handle_->Zip->GetNumEntries(handle_->Archive, 0);
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

std::optional<ZipEntryInfo> ZipArchive::Entry(std::size_t index) const {
    const ZipLibrary& zip = *handle_->Zip;
    zip_stat_t stat;
    zip.StatInit(&stat);
    // The valid mask tells which stat fields libzip filled in. An index out of range fails here
    // too.
    if (zip.StatIndex(handle_->Archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
        Log::Error("Cannot read entry {} of the archive {}: {}", index, handle_->Path,
                   zip.Strerror(handle_->Archive));
        return std::nullopt;
    }
    ZipEntryInfo info;
    info.Name = stat.name;
    // An unknown size is reported as 0; ReadEntry fails for such an entry.
    info.Size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    info.IsDirectory = !info.Name.empty() && info.Name.back() == '/';
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip.FileGetExternalAttributes(handle_->Archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, octal
        // 120777, a symbolic link. For other systems these bits are not read as a mode.
        mode_t mode = static_cast<mode_t>(attributes >> 16);
        info.IsSymlink = S_ISLNK(mode);
        info.IsDirectory = info.IsDirectory || S_ISDIR(mode);
    }
    return info;
}

bool ZipArchive::Admits(const ZipEntryInfo& entry, std::uint64_t& totalSize) const {
    const ZipLimits& limits = Limits();
    // Every "/" closes a folder; a folder entry marked only by its mode bits is one more.
    std::size_t depth = static_cast<std::size_t>(std::count(entry.Name.begin(), entry.Name.end(), '/'));
    if (entry.IsDirectory && !entry.Name.ends_with('/')) ++depth;
    const char* refusal = nullptr;
    if (depth > limits.MaxDepth) {
        refusal = "it lies deeper than the folders allowed";
    } else if (entry.Size > limits.MaxEntrySize) {
        refusal = "it is larger than an entry may be";
    } else if (entry.Size > limits.MaxTotalSize - std::min(totalSize, limits.MaxTotalSize)) {
        refusal = "the archive would unpack to more than allowed";
    }
    if (refusal) {
        Log::Error("Refused the entry \"{}\" ({} bytes) of the archive {}: {}", entry.Name.substr(0, 200),
                   entry.Size, handle_->Path, refusal);
        return false;
    }
    // Reached only on acceptance, so a refused entry leaves the total unchanged.
    totalSize += entry.Size;
    return true;
}

bool ZipArchive::ReadEntry(std::size_t index, std::size_t chunkSize, const ChunkSink& sink) const {
    const ZipLibrary& zip = *handle_->Zip;
    zip_stat_t stat;
    zip.StatInit(&stat);
    if (zip.StatIndex(handle_->Archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        Log::Error("Cannot read entry {} of the archive {}: {}", index, handle_->Path,
                   zip.Strerror(handle_->Archive));
        return false;
    }
    const std::uint64_t allowed = std::min<std::uint64_t>(stat.size, Limits().MaxEntrySize);
    zip_file_t* file = zip.FopenIndex(handle_->Archive, index, 0);
    if (!file) {
        Log::Error("Cannot open entry {} of the archive {}: {}", index, handle_->Path,
                   zip.Strerror(handle_->Archive));
        return false;
    }
    // A zero-length read would return 0 and pass for the end of the entry, hence at least one
    // byte.
    std::vector<std::uint8_t> buffer(chunkSize == 0 ? 1 : chunkSize);
    bool ok = true;
    for (std::uint64_t delivered = 0;;) {
        zip_int64_t got = zip.Fread(file, buffer.data(), buffer.size());
        if (got < 0) {
            // libzip checks the entry's CRC once the last byte is read and fails the read on a mismatch.
            Log::Error("Cannot read entry {} of the archive {}: {}", index, handle_->Path,
                       zip.FileStrerror(file));
            ok = false;
            break;
        }
        if (got == 0) break;
        delivered += static_cast<std::uint64_t>(got);
        // Checked before the sink runs, so the excess piece is never delivered. With 10 bytes
        // allowed and chunks of 4, data running to 12 bytes fails on the third read, after the
        // sink has had 8.
        if (delivered > allowed) {
            Log::Error("Cannot read entry {} of the archive {}: it holds more than {} bytes", index,
                       handle_->Path, allowed);
            ok = false;
            break;
        }
        // The span points into the buffer that the next read overwrites, so a sink must copy what
        // it wants to keep.
        if (!sink({buffer.data(), static_cast<std::size_t>(got)})) {
            ok = false;
            break;
        }
    }
    zip.Fclose(file);
    return ok;
}

}  // namespace platform
