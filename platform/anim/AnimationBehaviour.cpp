/*
 * Registers each new component with the animation system under its group's index.
 */
#include "platform/anim/AnimationBehaviour.h"

#include "platform/anim/AnimationSystem.h"

namespace platform {

AnimationBehaviour::AnimationBehaviour(Group group) {
    AnimationSystem::Add(this, static_cast<int>(group));
}

}  // namespace platform
