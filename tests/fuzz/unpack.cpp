// Downloaded archives unpacked to disk, into a fresh folder per input that holds a link to a folder
// beside it and a FIFO, as a hostile earlier download could have left them. Nothing may be written
// outside the target, nothing beyond the limits, and the planted FIFO must not stall the unpacking.
// An input that is not a ZIP lists entries instead, one "NAME<TAB>CONTENT" a line, which the project's
// own writer packs, so hostile names reach the unpacker without first having to form a valid archive.
#include "FuzzScratch.h"

#include "base/files/ZipHelper.h"
#include "platform/io/ZipArchive.h"
#include "platform/log/Log.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr platform::ZipLimits kLimits{.MaxEntrySize = 1 << 20, .MaxTotalSize = 4 << 20, .MaxEntries = 256,
                                      .MaxDepth = 8};

bool Within(const fs::path& path, const fs::path& folder) {
    auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

bool PackEntries(std::string_view lines, const fs::path& folder, const fs::path& archive) {
    fs::create_directories(folder);
    std::vector<platform::ZipSource> sources;
    while (!lines.empty() && sources.size() < 64) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        const std::size_t tab = line.find('\t');
        const fs::path file = folder / std::to_string(sources.size());
        std::string_view content = tab == std::string_view::npos ? "" : line.substr(tab + 1);
        std::ofstream(file, std::ios::binary).write(content.data(), std::streamsize(content.size()));
        sources.push_back({std::string(line.substr(0, tab)), file});
    }
    const bool packed = platform::ZipArchive::Create(archive, sources);
    fs::remove_all(folder);
    return packed;
}

// "./a//b/" names the same place as "a/b".
std::string Normal(std::string_view name) {
    std::string normal;
    while (!name.empty()) {
        const std::string_view part = name.substr(0, name.find('/'));
        name.remove_prefix(std::min(name.size(), part.size() + 1));
        if (part.empty() || part == ".") continue;
        normal += (normal.empty() ? "" : "/") + std::string(part);
    }
    return normal;
}

// A complete unpacking left every entry in place, each file with the bytes of the last entry of its name.
void CheckEveryEntryIsThere(const fs::path& archivePath, const fs::path& target) {
    std::optional<platform::ZipArchive> archive = platform::ZipArchive::Open(archivePath);
    Check(archive.has_value());
    std::map<std::string, platform::ZipEntryInfo> last;
    for (std::size_t index = 0; index < archive->EntryCount(); ++index) {
        std::optional<platform::ZipEntryInfo> entry = archive->Entry(index);
        Check(entry.has_value());
        last[Normal(entry->Name)] = *entry;
    }
    for (const auto& [name, entry] : last) {
        const fs::path path = target / name;
        if (entry.IsDirectory) Check(fs::is_directory(fs::symlink_status(path)));
        else Check(fs::is_regular_file(fs::symlink_status(path)) && fs::file_size(path) == entry.Size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        platform::ZipArchive::Limits() = kLimits;
        return true;
    }();
    (void)quiet;
    fuzzsupport::Scratch scratch;
    const fs::path archive = scratch / "archive.zip";
    const fs::path outside = scratch / "outside";
    const fs::path target = scratch / "target";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.starts_with("PK")) {
        std::ofstream(archive, std::ios::binary).write(bytes.data(), std::streamsize(size));
    } else if (!PackEntries(bytes, scratch / "sources", archive)) {
        return 0;
    }
    fs::create_directories(outside);
    fs::create_directories(target);
    fs::create_directory_symlink(outside, target / "link");
    Check(mkfifo((target / "fifo").c_str(), 0600) == 0);

    if (ZipHelper::UnzipFile(archive.string(), target.string())) CheckEveryEntryIsThere(archive, target);

    std::uintmax_t unpacked = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(scratch.Path(), error); it != fs::end(it);
         it.increment(error)) {
        const fs::path& path = it->path();
        if (path == archive || path == outside || path == target) continue;
        // Everything else was planted or unpacked, and is in the target.
        Check(Within(path, target));
        if (path == target / "link") Check(it->is_symlink());
        else if (path == target / "fifo") Check(fs::status(path).type() == fs::file_type::fifo);
        else Check(!it->is_symlink());
        if (it->is_regular_file()) unpacked += it->file_size();
        Check(it.depth() <= int(kLimits.MaxDepth) + 2);
    }
    Check(!error);
    Check(fs::is_empty(outside));
    Check(unpacked <= kLimits.MaxTotalSize);
    return 0;
}
