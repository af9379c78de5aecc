#include "gears/GearMotion.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

float GearMotion::Step(float speed, float deltaTime) {
    // 1 - e^(-speed·dt) composes exactly over frames (two half frames cover what one whole frame does)
    // and equals speed·dt for short frames.
    return std::clamp(1.0f - std::exp(-speed * deltaTime), 0.0f, 1.0f);
}

void GearMotion::TurnLocal(platform::Node& node, const platform::Quaternion& target, float speed,
                           float deltaTime) {
    // Spherical, so the angle covered composes over frames like the share does (a normalised linear
    // interpolation bunches its steps and would settle differently at other frame rates).
    node.SetLocalRotation(
        platform::Quaternion::Slerp(node.LocalRotation(), target.Normalized(), Step(speed, deltaTime)));
}

void GearMotion::Move(platform::Node& node, const platform::Vector3& target, float speed, float deltaTime) {
    platform::Vector3 position = node.Position();
    node.SetPosition(position + (target - position) * Step(speed, deltaTime));
}

platform::Quaternion GearMotion::WithYW(platform::Quaternion rotation, const platform::Quaternion& target) {
    rotation.y = target.y;
    rotation.w = target.w;
    return rotation;
}
