#include "base/files/Platform.h"

#include "platform/device/Paths.h"

// Asked of the engine each time rather than cached: the engine settles its folders once (the data folder
// may be chosen on the command line), and tests point them at temporary folders.
std::string Platform::STREAMING_ASSETS_PATH() {
    return platform::Paths::PackagedFilesFolder().string();
}

std::string Platform::PERSISTENT_DATA_PATH() {
    return platform::Paths::DataFolder().string();
}
