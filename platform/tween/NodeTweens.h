#pragma once
// Tweens of a node's transform, targeted at the node (they end silently when it is destroyed). Rotations
// to Euler angles turn each axis the shortest way; rotations to a quaternion interpolate spherically.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {

class Node;

class NodeTweens {
public:
    static Tween Move(Node& node, Vector3 end, float duration);
    static Tween MoveLocal(Node& node, Vector3 end, float duration);
    /// Only the local y changes; x and z stay free for other code.
    static Tween MoveLocalY(Node& node, float end, float duration);
    static Tween Rotate(Node& node, Vector3 endEuler, float duration);
    static Tween RotateLocal(Node& node, Vector3 endEuler, float duration);
    static Tween RotateQuaternion(Node& node, Quaternion end, float duration);
    static Tween RotateLocalQuaternion(Node& node, Quaternion end, float duration);
    /// Local scale.
    static Tween Scale(Node& node, Vector3 end, float duration);
    static Tween Scale(Node& node, float end, float duration);
};

}  // namespace platform
