#pragma once
// The base of the components the animation phase drives (animators, legacy animations, timeline
// directors). Each one is ticked once per frame, after the late hooks, while it is active and enabled:
// animators first, then legacy animations, then directors, so a timeline has the last word on a pose.
#include "platform/scene/Component.h"

namespace platform {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class AnimationBehaviour : public Component {
public:
    /// Normal follows the game's scaled time (stops at time scale 0); UnscaledTime runs on regardless.
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    /// Tick order within the animation phase.
    enum class Group { Animator, Animation, Director, COUNT };

protected:
    explicit AnimationBehaviour(Group group);

    /// One frame of this component; deltaSeconds already follows the update mode.
    virtual void Tick(float deltaSeconds) = 0;

private:
    friend class AnimationSystem;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace platform
