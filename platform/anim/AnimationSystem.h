#pragma once
// Ticks every animation component in the animation phase of the frame. It joins the frame loop the first
// time a component is created; destroyed components simply drop out of its lists.
#include "platform/anim/AnimationBehaviour.h"

namespace platform {

class AnimationSystem {
public:
    static void Add(AnimationBehaviour* behaviour, int group);
    /// Joins the frame loop (done by the first component too).
    static void Install();

private:
    static void Run();
};

}  // namespace platform
