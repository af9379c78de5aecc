// The animation components as resource files name them. Clips, controllers and timelines are named by
// resource path and shared through AnimationAssets.
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/device/Paths.h"
#include "platform/res/ComponentRegistrar.h"
#include "platform/res/EngineComponents.h"
#include "platform/res/Resources.h"

#include <filesystem>
#include <string>
#include <utility>

namespace platform {
namespace {

// Resources hands loaders the file it found; AnimationAssets caches by resource path.
std::string ResourcePath(const std::filesystem::path& file) {
    // Purely textual, with no disk access. The file and the resource folder must both be absolute
    // or both relative, otherwise the result is an empty path.
    std::filesystem::path relative = file.lexically_relative(Paths::ResourceFolder());
    // With a resource folder "res", the file "res/anim/walk.json" becomes "anim/walk". Only the
    // last extension goes, so "walk.anim.json" keeps "walk.anim". The generic form uses forward
    // slashes on every platform, so one asset has one cache key.
    return relative.replace_extension().generic_string();
}

// All three loaders claim ".json", so the extension cannot tell a clip from a controller or a
// timeline; the requested type picks the loader. Each one turns the file back into a resource path
// and asks AnimationAssets, so that assets are shared by path.
void RegisterAssetLoaders() {
    Resources::RegisterLoader<const AnimationClip>({".json"}, [](const std::filesystem::path& file) {
        return AnimationAssets::Clip(ResourcePath(file));
    });
    Resources::RegisterLoader<const AnimatorController>({".json"}, [](const std::filesystem::path& file) {
        return AnimationAssets::Controller(ResourcePath(file));
    });
    Resources::RegisterLoader<const TimelineAsset>({".json"}, [](const std::filesystem::path& file) {
        return AnimationAssets::Timeline(ResourcePath(file));
    });
}

// Content may name the modes as animators or as directors do.
const std::vector<std::pair<std::string, AnimatorUpdateMode>> UpdateModes = {
    {"Normal", AnimatorUpdateMode::Normal},
    {"GameTime", AnimatorUpdateMode::Normal},
    {"UnscaledTime", AnimatorUpdateMode::UnscaledTime},
    {"UnscaledGameTime", AnimatorUpdateMode::UnscaledTime}};

}  // namespace

// Registers the asset loaders first, then the three components whose properties refer to those
// assets. UpdateModes is filled during static initialisation, so this must not be called from
// another file's static initialiser. That table accepts four names for two modes: "Normal" and
// "GameTime" give the same value, as do the two unscaled names.
void RegisterAnimComponents() {
    RegisterAssetLoaders();
    ComponentRegistrar<Animator>("Animator", [](auto& type) {
        // Properties go through a getter and a setter instead of a bare field, so a value from
        // content takes the same path as one set in code. The lambda takes the shared pointer by
        // value and moves it on, which hands over that reference without another count change.
        type.Property("Controller", &Animator::Controller,
                      [](Animator& animator, std::shared_ptr<const AnimatorController> controller) {
                          animator.SetController(std::move(controller));
                      })
            .Property("Speed", &Animator::Speed, &Animator::SetSpeed)
            .Enum("UpdateMode", &Animator::UpdateMode, &Animator::SetUpdateMode, UpdateModes);
    });
    // Both a single Clip and a list of Clips can be set. The wrap names are listed in place
    // because they belong to this component's own enum and are not shared with the director below.
    ComponentRegistrar<Animation>("Animation", [](auto& type) {
        type.Property("Clip", &Animation::Clip,
                      [](Animation& animation, std::shared_ptr<const AnimationClip> clip) {
                          animation.SetClip(std::move(clip));
                      })
            .Property("Clips", &Animation::Clips, &Animation::SetClips)
            .Property("PlayAutomatically", &Animation::PlayAutomatically, &Animation::SetPlayAutomatically)
            .Enum("UpdateMode", &Animation::UpdateMode, &Animation::SetUpdateMode, UpdateModes)
            .Enum("WrapMode", &Animation::GetWrapMode, &Animation::SetWrapMode,
                  {{"Default", WrapMode::Default},
                   {"Once", WrapMode::Once},
                   {"Loop", WrapMode::Loop},
                   {"PingPong", WrapMode::PingPong},
                   {"ClampForever", WrapMode::ClampForever}});
    });
    // Shares the update-mode names with the other two but has its own wrap enum: "Loop" here means
    // DirectorWrapMode::Loop, and names such as "Once" or "PingPong" are not in its list.
    ComponentRegistrar<PlayableDirector>("PlayableDirector", [](auto& type) {
        type.Property("PlayableAsset", &PlayableDirector::PlayableAsset,
                      [](PlayableDirector& director, std::shared_ptr<const TimelineAsset> timeline) {
                          director.SetPlayableAsset(std::move(timeline));
                      })
            .Property("PlayOnAwake", &PlayableDirector::PlayOnAwake, &PlayableDirector::SetPlayOnAwake)
            .Enum("UpdateMode", &PlayableDirector::UpdateMode, &PlayableDirector::SetUpdateMode, UpdateModes)
            .Enum("WrapMode", &PlayableDirector::WrapMode, &PlayableDirector::SetWrapMode,
                  {{"Hold", DirectorWrapMode::Hold},
                   {"Loop", DirectorWrapMode::Loop},
                   {"None", DirectorWrapMode::None}});
    });
}

}  // namespace platform
