#include "platform/anim/AnimationAssets.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/device/Paths.h"
#include "platform/io/FileBytes.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"

#include <map>
#include <string>

namespace platform {
namespace {

// Keyed by the file's full path, so a test that points the resource folder elsewhere gets its own files.
// Failures are remembered too: a missing asset logs once, not every time a node asks for it.
template <class Asset, class Parse>
std::shared_ptr<const Asset> Cached(std::string_view path, Parse parse) {
    static std::map<std::string, std::shared_ptr<const Asset>> cache;
    std::string key = (Paths::ResourceFolder() / (std::string(path) + ".json")).string();
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    std::shared_ptr<const Asset> asset;
    if (auto json = AnimationAssets::ReadResource(path)) asset = parse(*json, std::string(path));
    cache.emplace(key, asset);
    return asset;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(std::string_view path) {
    return Cached<AnimationClip>(path, &AnimationClip::FromJson);
}

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(std::string_view path) {
    return Cached<AnimatorController>(path, &AnimatorController::FromJson);
}

std::shared_ptr<const TimelineAsset> AnimationAssets::Timeline(std::string_view path) {
    return Cached<TimelineAsset>(path, &TimelineAsset::FromJson);
}

std::shared_ptr<const AnimationClip> AnimationAssets::ClipReference(const Json& reference,
                                                                    std::string_view owner) {
    if (reference.is_string()) return Clip(reference.get<std::string>());
    if (reference.is_object())
        return AnimationClip::FromJson(reference, std::string(owner) + " (inline clip)");
    return nullptr;
}

std::optional<Json> AnimationAssets::ReadResource(std::string_view path) {
    // Found by the resource folder's own rule, which also refuses paths that leave the folder.
    auto file = Resources::FindFile(path, {".json"});
    auto bytes = file ? FileBytes::ReadAll(*file) : std::nullopt;
    if (!bytes) {
        Log::Error("Animation resource '{}' not found ({}.json under {})", path, path,
                   Paths::ResourceFolder().string());
        return std::nullopt;
    }
    std::string error;
    auto json = JsonParser::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!json) Log::Error("Animation resource '{}' is not valid JSON: {}", path, error);
    return json;
}

}  // namespace platform
