#pragma once
// The legacy animation component: plays one clip at a time on its node, by name from its list of clips.
// With PlayAutomatically (the default) the default clip starts whenever the component becomes active and
// enabled, which is how a spinning item display is switched on.
#include "platform/anim/AnimationBehaviour.h"
#include "platform/anim/AnimationBinding.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class AnimationClip;

/// Default follows the clip's own loop flag; Once plays to the end, writes the last pose and stops;
/// ClampForever holds the last pose and keeps playing.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

class Animation : public AnimationBehaviour {
public:
    Animation();

    /// The default clip (also added to the list). By resource path, or an unknown path logs an error.
    void SetClip(std::string_view path);
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    /// Every clip that Play(name) can start, the default one included.
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return clips_; }
    /// Adds each clip of the list (a file's "Clips").
    void SetClips(const std::vector<std::shared_ptr<const AnimationClip>>& clips);

    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    /// Starts the default clip from its beginning; false when there is none.
    bool Play();
    /// Starts the clip of that name (AnimationClip::Name) from its beginning; false when it is not listed.
    bool Play(std::string_view name);
    /// Stops playing and rewinds; the pose stays as last written.
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    /// Seconds into the playing clip.
    double Time() const { return time_; }

protected:
    void OnEnable() override;
    void Tick(float deltaSeconds) override;

private:
    bool Begin(std::shared_ptr<const AnimationClip> clip);

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> playing_;
    AnimationBinding binding_;
    double time_ = 0;
    bool justStarted_ = false;
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;
};

}  // namespace platform
