#pragma once
// Where the app may read and write: the read-only packaged files and the writable data folder.
#include <string>

class Platform {
public:
    /// Read-only files packaged with the app (no trailing "/").
    static std::string STREAMING_ASSETS_PATH();
    /// The app's writable data folder (no trailing "/").
    static std::string PERSISTENT_DATA_PATH();
};
