/*
 * Parses a timeline's JSON into tracks of clips that directors share. Unknown tracks and unusable
 * animation clips are logged and left out, while a value of the wrong JSON type discards the whole
 * timeline. Clips are sorted by start within their track, and the timeline's length comes from the
 * clips kept unless the JSON states one.
 */
#include "platform/anim/TimelineAsset.h"

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// Matching is exact, including case. An unknown word gives no value instead of a default, which
// lets FromJson skip the track and log it.
std::optional<TimelineAsset::TrackType> ParseTrackType(const std::string& text) {
    using T = TimelineAsset::TrackType;
    if (text == "Animation") return T::Animation;
    if (text == "Activation") return T::Activation;
    if (text == "Custom") return T::Custom;
    return std::nullopt;
}

std::optional<TimelineAsset::PostPlayback> ParsePostPlayback(const std::string& text) {
    using P = TimelineAsset::PostPlayback;
    if (text == "LeaveAsIs") return P::LeaveAsIs;
    if (text == "Active") return P::Active;
    if (text == "Inactive") return P::Inactive;
    if (text == "Revert") return P::Revert;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const TimelineAsset> TimelineAsset::FromJson(const Json& json, std::string name) try {
    // An empty Tracks array is accepted and gives a timeline without tracks; a missing one is
    // refused.
    if (!json.is_object() || !json.value("Tracks", Json()).is_array()) {
        Log::Error("Timeline '{}': expected an object with a \"Tracks\" array", name);
        return nullptr;
    }
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->name_ = name;
    double lastEnd = 0;
    for (const Json& trackJson : json["Tracks"]) {
        Track track;
        auto type = ParseTrackType(trackJson.value("Type", std::string()));
        auto afterPlay = ParsePostPlayback(trackJson.value("PostPlayback", std::string("LeaveAsIs")));
        if (!type || !afterPlay) {
            Log::Error("Timeline '{}': skipped a track of unknown type or post-playback state {}", name,
                       trackJson.dump());
            continue;
        }
        track.Type = *type;
        track.AfterPlay = *afterPlay;
        track.Name = trackJson.value("Name", std::string());
        track.Target = trackJson.value("Target", std::string());
        for (const Json& clipJson : trackJson.value("Clips", Json::array())) {
            Clip clip;
            // A negative start moves to 0 without shortening the clip: Start -1 with Duration 2
            // covers 0 to 2.
            clip.Start = std::max(0.0, clipJson.value("Start", 0.0));
            clip.Duration = std::max(0.0, clipJson.value("Duration", 0.0));
            if (track.Type == TrackType::Animation) {
                clip.Animation = AnimationAssets::ClipReference(clipJson.value("Clip", Json()), name);
                if (!clip.Animation) {
                    Log::Error("Timeline '{}': skipped an animation clip without a usable clip {}", name,
                               clipJson.dump());
                    continue;
                }
                // Tests for the key, not for zero, so a Duration of 0 that was written out is
                // kept.
                if (!clipJson.contains("Duration")) clip.Duration = clip.Animation->Length();
                clip.ClipIn = clipJson.value("ClipIn", 0.0);
                clip.Speed = clipJson.value("Speed", 1.0f);
            } else if (track.Type == TrackType::Custom) {
                clip.TypeName = clipJson.value("Type", std::string());
                // The whole object is copied because the clip's own fields are unknown here; the
                // director hands it to the registry when it builds the behaviour.
                clip.Fields = clipJson;
            }
            // Skipped clips never get here, so they do not lengthen the timeline.
            lastEnd = std::max(lastEnd, clip.End());
            track.Clips.push_back(std::move(clip));
        }
        // Directors walk the clips in this order, so a clip's end call comes before the start call
        // of the one that follows it. Clips with equal starts keep their authored order.
        std::stable_sort(track.Clips.begin(), track.Clips.end(),
                         [](const Clip& a, const Clip& b) { return a.Start < b.Start; });
        timeline->tracks_.push_back(std::move(track));
    }
    // The lookup returns a temporary, which the const reference keeps alive to the end of the
    // function.
    const Json& duration = json.value("Duration", Json());
    // A stated number wins even when it is shorter than the clips, and a negative one becomes 0.
    // Without one, clips at 0 to 2 and 1.5 to 4 give 4.
    timeline->duration_ = duration.is_number() ? std::max(0.0, duration.get<double>()) : lastEnd;
    return timeline;
} catch (const Json::exception& error) {
    Log::Error("Timeline '{}': {}", name, error.what());
    return nullptr;
}

}  // namespace platform
