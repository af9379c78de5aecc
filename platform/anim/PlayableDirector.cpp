/*
 * Moves a playhead along a timeline and turns its passage into poses, node activation and clip
 * callbacks. Play builds the runtime tracks once per asset, binds them to nodes and leaves the
 * first evaluation to Tick, which calls Evaluate and then applies the wrap mode. The runtime
 * tracks and clips mirror the asset's by index, so both must change together. Callbacks can stop
 * or restart the director in the middle of a pass; the epoch counter, checked through StillOurs,
 * tells the outer call to back out.
 */
#include "platform/anim/PlayableDirector.h"

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/anim/TimelineClipRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Frame deltas add up with rounding errors; a clip at 0.5 s must start on frame 30 at 60 frames per second.
constexpr double Epsilon = 1e-6;

}  // namespace

PlayableDirector::PlayableDirector() : AnimationBehaviour(Group::Director) {}

void PlayableDirector::SetPlayableAsset(std::string_view path) {
    SetPlayableAsset(AnimationAssets::Timeline(path));
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<const TimelineAsset> timeline) {
    // Stopping comes first because the end calls still need the old timeline and its runtime
    // tracks. Clearing the tracks afterwards makes the next Play build new ones; bindings are kept
    // and apply to tracks of the same name.
    if (state_ != PlayState::Stopped) Stop();
    timeline_ = std::move(timeline);
    tracks_.clear();
    time_ = 0;
}

// A binding to null also counts as a binding: Bind then leaves the track without a node and does
// not try its Target path.
void PlayableDirector::SetBinding(std::string_view trackName, Node* node) {
    bindings_.insert_or_assign(std::string(trackName), Handle<Node>(node));
}

double PlayableDirector::Duration() const {
    return timeline_ ? timeline_->Duration() : 0;
}

void PlayableDirector::Start() {
    if (playOnAwake_ && timeline_) Play();
}

void PlayableDirector::Play() {
    if (!timeline_) return;
    if (state_ == PlayState::Paused) return Resume();
    if (state_ == PlayState::Playing) {
        bool heldAtEnd = wrapMode_ == DirectorWrapMode::Hold && time_ >= Duration() - Epsilon;
        if (!heldAtEnd) return;
        // Stop runs end calls, which may destroy this director or start it again. The handle is
        // tested before the state, so no member is read once the object is gone.
        Handle<PlayableDirector> self(this);
        Stop();
        if (!self || state_ != PlayState::Stopped) return;  // an end call took over
    }
    // Custom behaviours are built once and reused on later starts of the same asset, so whatever
    // they store in themselves carries over. Binding is redone on each start.
    if (tracks_.empty()) Build();
    Bind();
    // An Evaluate or EndActiveClips still running further up the call stack sees the new number
    // and gives up its now outdated pass.
    ++epoch_;
    state_ = PlayState::Playing;
    pendingFirstEvaluation_ = true;
}

// The epoch is left alone, so clips stay in progress and a pass whose callback pauses the director
// still runs to its end.
void PlayableDirector::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

// State, epoch and time are settled before the end calls run, so a callback sees a stopped
// director and may call Play. The old time is kept aside for the clip times handed to those calls.
// Nothing may touch members after EndActiveClips, as a callback can have taken over.
void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    state_ = PlayState::Stopped;
    ++epoch_;
    double at = time_;
    time_ = 0;
    EndActiveClips(at);
}

// The next tick evaluates this instant without adding its delta. Clips jumped over get no calls:
// going from 1 to 5 passes a clip at 2 to 3 silently, while a clip in progress that does not
// contain 5 is ended.
void PlayableDirector::SetTime(double seconds) {
    time_ = std::clamp(seconds, 0.0, std::max(0.0, Duration()));
    pendingFirstEvaluation_ = true;
}

void PlayableDirector::Build() {
    tracks_.clear();
    for (const auto& track : timeline_->Tracks()) {
        TrackRuntime& runtime = tracks_.emplace_back();
        runtime.Clips.resize(track.Clips.size());
        if (track.Type != TimelineAsset::TrackType::Custom) continue;
        for (std::size_t i = 0; i < track.Clips.size(); ++i) {
            const auto& clip = track.Clips[i];
            try {
                runtime.Clips[i].Behaviour = TimelineClipRegistry::Create(clip.TypeName, clip.Fields);
            } catch (const std::exception& error) {
                Log::Error("Timeline '{}': clip type '{}' failed to build: {}", timeline_->Name(),
                           clip.TypeName, error.what());
            }
            // The entry stays in place with a null behaviour, so clip indexes still match the
            // asset's; Evaluate makes no calls for it.
            if (!runtime.Clips[i].Behaviour)
                Log::Error("Timeline '{}': no behaviour for clip type '{}'; the clip is skipped",
                           timeline_->Name(), clip.TypeName);
        }
    }
}

void PlayableDirector::Bind() {
    const auto& tracks = timeline_->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& track = tracks[i];
        Node* node = nullptr;
        if (auto bound = bindings_.find(track.Name); !track.Name.empty() && bound != bindings_.end()) {
            node = bound->second.Get();
        } else if (!track.Target.empty()) {
            node = GetNode()->Find(track.Target);
            if (!node) node = SceneManager::FindByPath(track.Target);
            if (!node)
                Log::Warning("Timeline '{}' on '{}': track target '{}' not found", timeline_->Name(),
                             GetNode()->Path(), track.Target);
        }
        tracks_[i].Bound = node;
        // Must be read before the first evaluation, which may switch the node; the Revert
        // post-playback state restores this value.
        tracks_[i].WasActive = node && node->ActiveSelf();
        for (auto& clip : tracks_[i].Clips)
            clip.Active = false;
    }
}

// The handle is tested first because the epoch belongs to an object that may no longer exist.
bool PlayableDirector::StillOurs(const Handle<PlayableDirector>& self, unsigned epoch) const {
    return self && epoch == epoch_;
}

// The clip time is held within the clip: for a clip from 1 to 2, a playhead at 2.3 gives 1.
TimelineClipContext PlayableDirector::Context(const TrackRuntime& track, std::size_t trackIndex,
                                              std::size_t clipIndex, double time) {
    const auto& clip = timeline_->Tracks()[trackIndex].Clips[clipIndex];
    return {this, track.Bound.Get(), std::clamp(time - clip.Start, 0.0, clip.Duration), clip.Duration};
}

void PlayableDirector::Tick(float deltaSeconds) {
    if (state_ != PlayState::Playing || !timeline_) return;
    double from = time_;
    double to = time_ + deltaSeconds;
    if (pendingFirstEvaluation_) {
        // The first pass looks at the current instant only, so clips starting exactly there begin.
        pendingFirstEvaluation_ = false;
        // Two epsilons back, so that a zero-length clip exactly at the current time still passes
        // the strict from < Start - Epsilon test and gets its start and end calls.
        from = time_ - 2 * Epsilon;
        to = time_;
    }
    const double duration = Duration();
    if (to < duration - Epsilon) {
        time_ = to;
        Evaluate(from, to);
        return;
    }
    // The playhead is pinned to the end, and evaluating there ends clips that finish at the
    // duration. If a callback took over, the wrap mode must not be applied to the new playback.
    time_ = duration;
    if (!Evaluate(from, duration)) return;
    switch (wrapMode_) {
        case DirectorWrapMode::Hold:
            // Animators tick before directors and would otherwise take the pose back next frame.
            ApplyHeldPose();
            break;
        case DirectorWrapMode::None:
            Stop();
            break;
        case DirectorWrapMode::Loop: {
            // A zero duration would make the fmod below yield NaN.
            if (duration <= 0) break;
            // Clips reaching beyond the duration are still in progress and must end before they
            // can start again. Post-playback states are not applied, as the director is still
            // playing.
            if (!EndActiveClips(duration)) return;
            // Carries the overshoot into the next pass: with a duration of 4, reaching 4.15
            // continues at 0.15. Whole extra passes within one long frame are dropped.
            time_ = std::fmod(to - duration, duration);
            Evaluate(-2 * Epsilon, time_);
            break;
        }
    }
}

bool PlayableDirector::Evaluate(double from, double to) {
    Handle<PlayableDirector> self(this);
    const unsigned epoch = epoch_;
    const auto& tracks = timeline_->Tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const auto& track = tracks[t];
        TrackRuntime& runtime = tracks_[t];
        bool anyInside = false;
        for (std::size_t c = 0; c < track.Clips.size(); ++c) {
            const auto& clip = track.Clips[c];
            ClipRuntime& state = runtime.Clips[c];
            // The start belongs to the clip and the end does not, so with clips at 0 to 1 and 1 to
            // 2 a playhead at 1 is inside the second alone.
            const bool inside = to >= clip.Start - Epsilon && to < clip.End() - Epsilon;
            // A clip shorter than the frame still gets its start (and end) calls.
            const bool passedOver = from < clip.Start - Epsilon && to >= clip.End() - Epsilon;
            anyInside = anyInside || inside;
            if (!state.Active && (inside || passedOver)) {
                // Set before the start call, so that a Stop from inside it finds the clip in
                // progress and makes its end call. A clip passed over falls through to the ending
                // branch in this same pass.
                state.Active = true;
                if (state.Behaviour) {
                    state.Behaviour->OnClipStart(Context(runtime, t, c, to));
                    if (!StillOurs(self, epoch)) return false;
                }
            }
            if (!state.Active) continue;
            Node* bound = runtime.Bound.Get();
            if (inside) {
                // With Start 2, Speed 2 and ClipIn 0.5, a playhead at 3 asks for 2.5 seconds into
                // the animation.
                if (clip.Animation && bound)
                    clip.Animation->Sample(
                        bound,
                        clip.Animation->LocalTime((to - clip.Start) * clip.Speed + clip.ClipIn,
                                                  clip.Animation->Loop()),
                        1, runtime.Binding);
                else if (state.Behaviour)
                    state.Behaviour->OnClipUpdate(Context(runtime, t, c, to));
            } else {
                // Cleared before the end call, so that a Stop from inside it does not end the clip
                // a second time.
                state.Active = false;
                if (clip.Animation && bound) {
                    // Land on the clip's exact last (or first) pose rather than wherever the last frame was.
                    double local = std::clamp(to - clip.Start, 0.0, clip.Duration) * clip.Speed + clip.ClipIn;
                    // For a clip at 2 lasting 1 second, with Speed 1 and ClipIn 0, a playhead at
                    // 3.02 samples 1.0. A jump back to before the clip samples ClipIn.
                    clip.Animation->Sample(bound, clip.Animation->LocalTime(local, clip.Animation->Loop()), 1,
                                           runtime.Binding);
                } else if (state.Behaviour) {
                    state.Behaviour->OnClipEnd(Context(runtime, t, c, to));
                }
            }
            if (!StillOurs(self, epoch)) return false;
        }
        // Decided after the whole track has been looked at, so the node does not flicker off
        // between clips that touch or overlap.
        if (track.Type == TimelineAsset::TrackType::Activation) {
            if (Node* bound = runtime.Bound.Get(); bound && bound->ActiveSelf() != anyInside) {
                bound->SetActive(anyInside);
                if (!StillOurs(self, epoch)) return false;
            }
        }
    }
    return true;
}

void PlayableDirector::ApplyHeldPose() {
    const auto& tracks = timeline_->Tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        Node* bound = tracks_[t].Bound.Get();
        if (!bound) continue;
        // The track's pose at the end is the last pose of its last animation clip.
        const TimelineAsset::Clip* last = nullptr;
        // On equal ends the later one in start order wins, matching the order in which Evaluate
        // samples them.
        for (const auto& clip : tracks[t].Clips)
            if (clip.Animation && (!last || clip.End() >= last->End())) last = &clip;
        if (!last) continue;
        double local = last->Duration * last->Speed + last->ClipIn;
        last->Animation->Sample(bound, last->Animation->LocalTime(local, last->Animation->Loop()), 1,
                                tracks_[t].Binding);
    }
}

// Ends what is in progress without sampling a final pose, so animated nodes stay as they were last
// written. Returns false when a callback took over, like Evaluate.
bool PlayableDirector::EndActiveClips(double at) {
    Handle<PlayableDirector> self(this);
    const unsigned epoch = epoch_;
    const auto& tracks = timeline_->Tracks();
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        TrackRuntime& runtime = tracks_[t];
        for (std::size_t c = 0; c < runtime.Clips.size(); ++c) {
            ClipRuntime& state = runtime.Clips[c];
            if (!state.Active) continue;
            state.Active = false;
            if (state.Behaviour) {
                state.Behaviour->OnClipEnd(Context(runtime, t, c, at));
                if (!StillOurs(self, epoch)) return false;
            }
        }
        Node* bound = runtime.Bound.Get();
        // The state is read after this track's end calls. It is Stopped when coming from Stop and
        // Playing when a loop wraps, where activation is left to the next evaluation.
        if (!bound || tracks[t].Type != TimelineAsset::TrackType::Activation || state_ != PlayState::Stopped)
            continue;
        switch (tracks[t].AfterPlay) {
            case TimelineAsset::PostPlayback::LeaveAsIs:
                break;
            case TimelineAsset::PostPlayback::Active:
                bound->SetActive(true);
                break;
            case TimelineAsset::PostPlayback::Inactive:
                bound->SetActive(false);
                break;
            case TimelineAsset::PostPlayback::Revert:
                bound->SetActive(runtime.WasActive);
                break;
        }
        // Switching a node can lead back into this director too, so the check is repeated before
        // the next track.
        if (!StillOurs(self, epoch)) return false;
    }
    return true;
}

}  // namespace platform
