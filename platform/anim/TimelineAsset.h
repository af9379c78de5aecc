#pragma once
// A timeline: tracks of clips placed at start times. Animation tracks play an AnimationClip on their
// bound node, activation tracks keep their bound node active during their clips, custom tracks hold clips
// whose behaviour is registered by type name (TimelineClipRegistry) and read their own fields.
// Immutable once built and shared by every director that plays it.
#include "platform/io/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class AnimationClip;

class TimelineAsset {
public:
    enum class TrackType { Animation, Activation, Custom };
    /// What an activation track leaves behind when the director stops.
    enum class PostPlayback { LeaveAsIs, Active, Inactive, Revert };

    struct Clip {
        double Start = 0;
        double Duration = 0;
        double End() const { return Start + Duration; }
        // Animation clips
        std::shared_ptr<const AnimationClip> Animation;
        double ClipIn = 0;  // seconds into the animation at the clip's start
        float Speed = 1;
        // Custom clips: the registered type and the clip's whole JSON object, its own fields included
        std::string TypeName;
        Json Fields;
    };

    struct Track {
        TrackType Type = TrackType::Custom;
        std::string Name;
        /// The bound node: a child path of the director's node, else a path from a scene root; "" for none.
        std::string Target;
        PostPlayback AfterPlay = PostPlayback::LeaveAsIs;
        std::vector<Clip> Clips;  // by start time
    };

    /// Builds a timeline from its resource form; logs what is wrong and returns null when unusable.
    static std::shared_ptr<const TimelineAsset> FromJson(const Json& json, std::string name);

    const std::string& Name() const { return name_; }
    /// Seconds; the end of the last clip unless the timeline states its own duration.
    double Duration() const { return duration_; }
    const std::vector<Track>& Tracks() const { return tracks_; }

private:
    std::string name_;
    double duration_ = 0;
    std::vector<Track> tracks_;
};

}  // namespace platform
