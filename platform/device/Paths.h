#pragma once
// Where the program reads and writes: the writable data folder (saves, event log, level cache), the
// read-only built-in resources next to the program, and the packaged files among them.
#include <filesystem>
#include <string>

namespace platform {

class Paths {
public:
    /// The program's name; it names the data folder.
    static constexpr const char* ProgramName = "lovetrack";

    /// $XDG_DATA_HOME/lovetrack (default ~/.local/share/lovetrack) unless SetDataFolder chose another.
    /// Created on first use.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);

    /// Built-in resources: "resources" next to the program, unless SetResourceFolder chose another.
    static std::filesystem::path ResourceFolder();
    static void SetResourceFolder(const std::filesystem::path& folder);

    /// Read-only files packaged with the program (settings files and the like): ResourceFolder()/"Packaged".
    static std::filesystem::path PackagedFilesFolder();

    /// A folder for temporary files of this program, created on first use.
    static std::filesystem::path TemporaryFolder();

    /// The folder that holds the running program.
    static std::filesystem::path ProgramFolder();
};

}  // namespace platform
