#pragma once
// Shared test helpers: temporary folders and running the game program.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

/// Writes text (any bytes) to path, creating its folders.
void WriteFile(const std::filesystem::path& path, std::string_view text);
/// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// The built game program (for end-to-end tests through the driver).
std::filesystem::path GameProgram();

}  // namespace testsupport
