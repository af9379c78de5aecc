/*
 * Copies the node's position to the listener, again only after its transform version changes.
 */
#include "audio/SoundListener.h"

void SoundListener::Awake() {
    // Unconditional, so the starting position doesn't depend on the version check.
    FollowNode();
}

void SoundListener::LateUpdate() {
    if (GetNode()->TransformVersion() != transformVersion_) FollowNode();
}

void SoundListener::FollowNode() {
    const platform::Vector3 position = GetNode()->Position();
    SetPosition(position.x, position.y, position.z);
    transformVersion_ = GetNode()->TransformVersion();
}
