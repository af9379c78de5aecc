#pragma once
// Plays a TimelineAsset on the scene. Play() starts (or resumes) it; the first evaluation comes in the
// animation pass of the same frame at the current time, later frames advance it by their delta. Track
// targets are bound when the timeline starts: a binding set by code wins, else the track's Target path is
// looked up under this node, then from the scene roots. When the time reaches the duration, Hold keeps
// the final state (and stays playing, applying its animation tracks' last pose every frame after the
// animators), Loop starts over, None stops and rewinds.
#include "platform/anim/AnimationBehaviour.h"
#include "platform/anim/AnimationBinding.h"
#include "platform/anim/TimelineClipBehaviour.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TimelineAsset;

enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Stopped, Playing, Paused };

class PlayableDirector : public AnimationBehaviour {
public:
    PlayableDirector();

    /// By resource path; an unknown path logs an error and leaves the director empty. Stops a playing one.
    void SetPlayableAsset(std::string_view path);
    void SetPlayableAsset(std::shared_ptr<const TimelineAsset> timeline);
    const std::shared_ptr<const TimelineAsset>& PlayableAsset() const { return timeline_; }

    /// Binds the track of that name to a node, overriding its Target path; takes effect at the next start.
    void SetBinding(std::string_view trackName, Node* node);

    /// Starts from the current time (0 after Stop or at the end of a held timeline); resumes when paused;
    /// nothing while already playing.
    void Play();
    /// Ends the clips in progress (their end calls run), applies the activation tracks' post-playback
    /// state and rewinds.
    void Stop();
    void Pause();
    void Resume();

    PlayState State() const { return state_; }
    double Time() const { return time_; }
    /// Moves the time; clips are started and ended from there on the next evaluation.
    void SetTime(double seconds);
    double Duration() const;

    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    DirectorWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(DirectorWrapMode mode) { wrapMode_ = mode; }

protected:
    void Start() override;
    void Tick(float deltaSeconds) override;

private:
    struct ClipRuntime {
        std::unique_ptr<TimelineClipBehaviour> Behaviour;  // custom clips only
        bool Active = false;
    };
    struct TrackRuntime {
        Handle<Node> Bound;
        bool WasActive = false;  // the bound node's own flag when the timeline started (Revert)
        AnimationBinding Binding;
        std::vector<ClipRuntime> Clips;
    };

    void Build();
    void Bind();
    /// Moves the playhead from `from` to `to`, starting and ending clips on the way. False when a callback
    /// stopped, restarted or destroyed the director, in which case it must not be touched any more.
    bool Evaluate(double from, double to);
    bool EndActiveClips(double at);
    /// Held at the end: the animation tracks' final pose, applied again every frame.
    void ApplyHeldPose();
    bool StillOurs(const Handle<PlayableDirector>& self, unsigned epoch) const;
    TimelineClipContext Context(const TrackRuntime& track, std::size_t trackIndex, std::size_t clipIndex,
                                double time);

    std::shared_ptr<const TimelineAsset> timeline_;
    std::map<std::string, Handle<Node>, std::less<>> bindings_;
    std::vector<TrackRuntime> tracks_;
    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
    bool pendingFirstEvaluation_ = false;
    unsigned epoch_ = 0;  // changes whenever the playback is restarted or stopped
    bool playOnAwake_ = true;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::Hold;
};

}  // namespace platform
