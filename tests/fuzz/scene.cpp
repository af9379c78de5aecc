// Scene and prefab files (node trees with component fields, a scene's render settings) as the game reads
// them from its resource folder: each input is built as a scene and instantiated as a prefab, then run
// for two frames. Prefab instances inside resolve against a small fixture prefab.
#include "FuzzScratch.h"

#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::Scratch resources;
    static const bool setUp = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        std::filesystem::copy(FUZZ_RESOURCES, resources.Path());
        std::filesystem::create_directories(resources / "Scenes");
        platform::Paths::SetResourceFolder(resources.Path());
        return true;
    }();
    (void)setUp;
    platform::Time::Reset();
    platform::Time::SetFixedFrameDelta(1.0 / 60);
    Write(resources / "Scenes/Fuzz.json", data, size);
    Write(resources / "Fuzz.json", data, size);
    platform::Resources::BuildScene("Fuzz");
    platform::Resources::Instantiate("Fuzz");
    // What was built also runs: layout, physics and animation take the fields as the file gave them.
    for (int frame = 0; frame < 2; ++frame)
        platform::Engine::RunFrame(0);
    platform::SceneManager::Shutdown();
    platform::Resources::ClearCache();
    return 0;
}
