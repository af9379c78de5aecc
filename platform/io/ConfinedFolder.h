#pragma once
// Writes below one root folder and nowhere else: every step of a relative path is opened without
// following symbolic links, so neither ".." nor a link planted inside the root can lead outside it.
// Used to unpack archives whose entry names are untrusted.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class ConfinedFolder {
public:
    /// Opens root (created if missing). Root itself is trusted and may be reached through a link.
    static std::optional<ConfinedFolder> Open(const std::filesystem::path& root);

    ConfinedFolder(ConfinedFolder&& other) noexcept;
    ConfinedFolder& operator=(ConfinedFolder&& other) noexcept;
    ~ConfinedFolder();

    /// A file open for writing below the root; closed with the object.
    class File {
    public:
        File(File&& other) noexcept;
        File& operator=(File&& other) noexcept;
        ~File();
        bool Write(std::span<const std::uint8_t> bytes);
        /// Flushes and closes; false (logged) when the data did not reach the file.
        bool Close();

    private:
        friend class ConfinedFolder;
        File(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}
        int descriptor_ = -1;
        std::string name_;
    };

    /// relative is "/"-separated; "" and "." parts are ignored, ".." is refused, and so is any part that
    /// already exists as a link or a non-folder. False (logged) on refusal or failure.
    bool CreateDirectories(std::string_view relative);
    /// Creates or truncates the file at relative, creating its folders by the same rules; an existing link
    /// at its place is refused rather than followed.
    std::optional<File> CreateFile(std::string_view relative);

    const std::filesystem::path& Root() const { return root_; }

private:
    ConfinedFolder(int descriptor, std::filesystem::path root)
        : descriptor_(descriptor), root_(std::move(root)) {}
    /// The descriptor of the folder that holds the last part of relative (or of relative itself when
    /// includeLast), created as needed; -1 (logged) on refusal. The last part goes to *last when given.
    int OpenParent(std::string_view relative, bool includeLast, std::string* last);

    int descriptor_ = -1;
    std::filesystem::path root_;
};

}  // namespace platform
