/*
 * Works out the program's folders and remembers two of them. The data and resource folders are
 * settled by a setter or by the first read, under one mutex. The data and temporary folders are
 * created on request, while the others are only named.
 */
#include "platform/device/Paths.h"

#include "platform/log/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace platform {
namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_dataFolder;
std::optional<std::filesystem::path> g_resourceFolder;

// A failure is logged and the path returned anyway, so callers meet the error when they use the
// folder. A folder that already exists is no error.
std::filesystem::path Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Cannot create the folder {}: {}", folder.string(), error.message());
    return folder;
}

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as if unset.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / Paths::ProgramName;
    const char* home = std::getenv("HOME");
    std::filesystem::path base =
        (home && *home) ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / ".local" / "share" / Paths::ProgramName;
}

}  // namespace

std::filesystem::path Paths::DataFolder() {
    std::lock_guard lock(g_mutex);
    if (!g_dataFolder) g_dataFolder = DefaultDataFolder();
    return Ensure(*g_dataFolder);
}

void Paths::SetDataFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    // Made absolute now, so a later change of working directory does not move it.
    g_dataFolder = std::filesystem::absolute(folder);
}

std::filesystem::path Paths::ResourceFolder() {
    std::lock_guard lock(g_mutex);
    // ProgramFolder runs with the mutex held and must not lock it, since std::mutex is not
    // recursive.
    if (!g_resourceFolder) g_resourceFolder = ProgramFolder() / "resources";
    return *g_resourceFolder;
}

void Paths::SetResourceFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    g_resourceFolder = std::filesystem::absolute(folder);
}

std::filesystem::path Paths::PackagedFilesFolder() {
    return ResourceFolder() / "Packaged";
}

std::filesystem::path Paths::TemporaryFolder() {
    // The user id keeps users who share one temporary directory apart.
    return Ensure(std::filesystem::temp_directory_path() /
                  (std::string(ProgramName) + "-" + std::to_string(getuid())));
}

std::filesystem::path Paths::ProgramFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path();
    return program.parent_path();
}

}  // namespace platform
