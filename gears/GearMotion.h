#pragma once
// The easing gears use to turn and lift their parts: each frame covers the same share of what remains
// per second of game time whatever the frame rate, so a gear settles at the same moment at 30, 60 or
// 144 frames per second and never jumps at a long frame.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class Node;
}

class GearMotion {
public:
    GearMotion() = delete;

    /// The share of the remaining way to cover this frame at speed (per second).
    static float Step(float speed, float deltaTime);
    /// The node's local rotation one frame closer to target.
    static void TurnLocal(platform::Node& node, const platform::Quaternion& target, float speed,
                          float deltaTime);
    /// The node's world position one frame closer to target.
    static void Move(platform::Node& node, const platform::Vector3& target, float speed, float deltaTime);
    /// Only y and w of rotation replaced by target's (gears write the turn about the vertical axis only).
    static platform::Quaternion WithYW(platform::Quaternion rotation, const platform::Quaternion& target);
};
