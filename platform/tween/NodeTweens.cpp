/*
 * Creates tweens that animate a node's position, rotation or scale by pairing a getter and a
 * setter for one property with an end value. Most go through the generic target tween. Rotations
 * given as Euler angles take a separate route, because their end value is a vector while the node
 * is read and written as a quaternion. All of them return the tween, so the caller can configure
 * it further.
 */
#include "platform/tween/NodeTweens.h"

#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/tween/TargetTween.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

// The value type is deduced from end, so the getter and setter passed in must work with that same
// type.
template <class T, class Get, class Set>
Tween NodeTween(Node& node, T end, float duration, Get get, Set set) {
    return TargetTween<T>(node, end, duration, get, set);
}

// Captures a handle instead of the node reference, because the tween can outlive the node. Once
// the handle gives null, the getter answers with the identity rotation and the setter does
// nothing.
template <class Get, class Set>
Tween NodeEulerTween(Node& node, Vector3 end, float duration, Get get, Set set) {
    Handle<Node> handle(&node);
    return Tweens::ToEulerAngles(
               [handle, get] {
                   Node* target = handle.Get();
                   return target ? get(*target) : Quaternion::Identity();
               },
               [handle, set](Quaternion value) {
                   if (Node* target = handle.Get()) set(*target, value);
               },
               end, duration)
        .SetTarget(handle);
}

// These four small functions give the rotation accessors one shape, so the Euler and the
// quaternion tweens can share them.
Quaternion WorldRotation(const Node& node) {
    return node.Rotation();
}
Quaternion LocalRotation(const Node& node) {
    return node.LocalRotation();
}
void SetWorldRotation(Node& node, Quaternion value) {
    node.SetRotation(value);
}
void SetLocalRotation(Node& node, Quaternion value) {
    node.SetLocalRotation(value);
}

}  // namespace

Tween NodeTweens::Move(Node& node, Vector3 end, float duration) {
    return NodeTween(
        node, end, duration, [](const Node& n) { return n.Position(); },
        [](Node& n, Vector3 value) { n.SetPosition(value); });
}

Tween NodeTweens::MoveLocal(Node& node, Vector3 end, float duration) {
    return NodeTween(
        node, end, duration, [](const Node& n) { return n.LocalPosition(); },
        [](Node& n, Vector3 value) { n.SetLocalPosition(value); });
}

Tween NodeTweens::MoveLocalY(Node& node, float end, float duration) {
    return NodeTween(
        node, end, duration, [](const Node& n) { return n.LocalPosition().y; },
        [](Node& n, float y) {
            // Reads the position afresh on every update and replaces y alone, so x and z may be
            // moved by something else meanwhile. A node at (1, 2, 3) given y = 5 goes to (1, 5,
            // 3).
            Vector3 position = n.LocalPosition();
            position.y = y;
            n.SetLocalPosition(position);
        });
}

// The end angles are in world space, so the parent's rotation does not shift the goal; RotateLocal
// measures them against the parent.
Tween NodeTweens::Rotate(Node& node, Vector3 endEuler, float duration) {
    return NodeEulerTween(node, endEuler, duration, WorldRotation, SetWorldRotation);
}

Tween NodeTweens::RotateLocal(Node& node, Vector3 endEuler, float duration) {
    return NodeEulerTween(node, endEuler, duration, LocalRotation, SetLocalRotation);
}

Tween NodeTweens::RotateQuaternion(Node& node, Quaternion end, float duration) {
    return NodeTween(node, end, duration, WorldRotation, SetWorldRotation);
}

Tween NodeTweens::RotateLocalQuaternion(Node& node, Quaternion end, float duration) {
    return NodeTween(node, end, duration, LocalRotation, SetLocalRotation);
}

// Works on the local scale, unlike Move, which uses the world position. The size on screen
// therefore still depends on the parents' scale.
Tween NodeTweens::Scale(Node& node, Vector3 end, float duration) {
    return NodeTween(
        node, end, duration, [](const Node& n) { return n.LocalScale(); },
        [](Node& n, Vector3 value) { n.SetLocalScale(value); });
}

// Uniform scaling: an end of 2 becomes (2, 2, 2), so a node with unequal axes finishes with equal
// ones.
Tween NodeTweens::Scale(Node& node, float end, float duration) {
    return Scale(node, Vector3{end, end, end}, duration);
}

}  // namespace platform
