#pragma once
// ZIP archives of folders (deflate, level 9) and unpacking them. Unpacking never writes outside its
// target folder: entries with absolute names, drive letters, backslashes or ".." parts, link entries, and
// paths through links already inside the target are refused and logged.
#include <functional>
#include <string>
#include <vector>

class ZipHelper {
public:
    /// Archives every file below sourceFilePath, named by its path relative to that folder. False (logged)
    /// on failure.
    static bool CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath);
    /// Archives the listed files and every file below the listed folders, named relative to parentPath; an
    /// item outside parentPath fails the whole archive.
    static bool CreateZip(const std::vector<std::string>& files, const std::string& parentPath,
                          const std::string& destinationZipFilePath);
    /// Unpacks the archive srcDirPath into the folder destDirPath (created if missing). False (logged) when
    /// the archive cannot be read or any entry was refused or not written; the other entries are unpacked.
    static bool UnzipFile(const std::string& srcDirPath, const std::string& destDirPath);
    /// UnzipFile on a worker thread watched by the node "__LZMAThread__"; onFinished(its result) runs on
    /// the main thread a frame or more later, then the watcher destroys itself.
    static void UnzipFileAsyn(std::string srcDirPath, std::string destDirPath,
                              std::function<void(bool complete)> onFinished);
};
