// Downloaded content bundles: the archive, its entries and its main object, built into a scene.
#include "platform/log/Log.h"
#include "platform/io/ZipArchive.h"
#include "platform/res/ContentBundle.h"
#include "platform/scene/SceneManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        // Small limits keep each run fast; the limits themselves are what is being tried.
        platform::ZipArchive::Limits() = {.MaxEntrySize = 1 << 20, .MaxTotalSize = 4 << 20, .MaxEntries = 256};
        return true;
    }();
    (void)quiet;
    if (auto bundle = platform::ContentBundle::LoadFromMemory({data, size})) {
        bundle->InstantiateMainObject();
        platform::SceneManager::Shutdown();
    }
    return 0;
}
