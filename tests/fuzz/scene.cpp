// Scene and prefab files (node trees with component fields) as the resource reader builds them, then
// cloned as the game clones templates. Prefab instances and resource paths resolve in a small fixture
// folder of their own.
#include "platform/device/Paths.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/res/NodeFileReader.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        platform::Paths::SetResourceFolder(FUZZ_RESOURCES);
        return true;
    }();
    (void)quiet;
    const auto json = platform::JsonParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    // As the reader takes files: a scene is {"roots": [...]} or the bare list, anything else one node.
    const platform::Json* roots = json->is_array() ? &*json : nullptr;
    if (json->is_object() && json->contains("roots")) roots = &(*json)["roots"];
    std::vector<platform::Node*> built;
    platform::NodeFileReader reader("fuzz.json");
    platform::SceneManager::BeginConstruction();
    if (roots && roots->is_array()) {
        for (const platform::Json& root : *roots)
            if (platform::Node* node = reader.Build(root, nullptr)) built.push_back(node);
    } else if (platform::Node* node = reader.Build(*json, nullptr)) {
        built.push_back(node);
    }
    reader.Finish();
    platform::SceneManager::EndConstruction();
    for (platform::Node* node : built)
        platform::Resources::Instantiate(*node);
    platform::SceneManager::Shutdown();
    return 0;
}
