#pragma once
// Loads the animation resources (clips, animator controllers, timelines) by resource path without
// extension ("Anim/Couple/Walk" is <resources>/Anim/Couple/Walk.json) and shares each one for the life of
// the process. A missing or malformed file logs one error and reads as null.
#include "platform/io/Json.h"

#include <memory>
#include <optional>
#include <string_view>

namespace platform {

class AnimationClip;
class AnimatorController;
class TimelineAsset;

class AnimationAssets {
public:
    static std::shared_ptr<const AnimationClip> Clip(std::string_view path);
    static std::shared_ptr<const AnimatorController> Controller(std::string_view path);
    static std::shared_ptr<const TimelineAsset> Timeline(std::string_view path);

    /// A clip named by path (a string) or written in place (an object), as controllers and timelines
    /// refer to clips.
    static std::shared_ptr<const AnimationClip> ClipReference(const Json& reference, std::string_view owner);

    /// The JSON document of a resource, or nothing with an error log. The one place that touches files.
    static std::optional<Json> ReadResource(std::string_view path);
};

}  // namespace platform
