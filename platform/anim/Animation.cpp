/*
 * Plays one clip at a time on the component's node. Begin picks the clip and rewinds the clock;
 * each Tick then advances time_, maps it to clip-local time by the wrap mode and samples the pose.
 * Only Once mode ends by itself, after its last pose has been written.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace platform {

Animation::Animation() : AnimationBehaviour(Group::Animation) {}

void Animation::SetClip(std::string_view path) {
    SetClip(AnimationAssets::Clip(path));
}

// A null clip clears the default, so Play() returns false, but clips added earlier stay listed and
// a playing one runs on.
void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    clip_ = clip;
    AddClip(std::move(clip));
}

void Animation::SetClips(const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
    for (const auto& clip : clips)
        if (clip) AddClip(clip);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip && std::find(clips_.begin(), clips_.end(), clip) == clips_.end())
        clips_.push_back(std::move(clip));
}

bool Animation::Play() {
    return Begin(clip_);
}

bool Animation::Play(std::string_view name) {
    auto found =
        std::find_if(clips_.begin(), clips_.end(), [&](const auto& clip) { return clip->Name() == name; });
    return Begin(found == clips_.end() ? nullptr : *found);
}

bool Animation::Begin(std::shared_ptr<const AnimationClip> clip) {
    // A failed start leaves the current clip playing.
    if (!clip) return false;
    playing_ = std::move(clip);
    time_ = 0;
    justStarted_ = true;
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && playing_->Name() == name;
}

void Animation::OnEnable() {
    if (playAutomatically_) Play();
}

void Animation::Tick(float deltaSeconds) {
    if (!playing_) return;
    // The first tick samples time 0, so the opening pose is shown instead of being skipped by one
    // delta.
    if (!justStarted_) time_ += deltaSeconds;
    justStarted_ = false;

    WrapMode mode = wrapMode_;
    if (mode == WrapMode::Default) mode = playing_->Loop() ? WrapMode::Loop : WrapMode::Once;
    const double length = playing_->Length();
    double local = 0;
    switch (mode) {
        case WrapMode::Loop:
            local = playing_->LocalTime(time_, true);
            break;
        case WrapMode::PingPong: {
            // With length 2 and time_ 3, phase is 3 and local is 4 - 3 = 1, on the way back.
            double phase = length > 0 ? std::fmod(time_, 2 * length) : 0;
            local = phase > length ? 2 * length - phase : phase;
            break;
        }
        default:
            local = playing_->LocalTime(time_, false);
            break;
    }
    // Keep the clip alive through the write: a hook run by an active flag may stop or replace it.
    auto clip = playing_;
    Handle<Animation> self(this);
    clip->Sample(GetNode(), local, 1, binding_);
    // self is tested first because a hook may have destroyed this component; comparing clips
    // spares one that a hook has just started.
    if (self && mode == WrapMode::Once && time_ >= length && playing_ == clip) Stop();
}

}  // namespace platform
