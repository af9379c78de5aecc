#include "audio/SoundSource.h"

void SoundSource::FollowNode() {
    const platform::Vector3 position = GetNode()->Position();
    SetPosition(position.x, position.y, position.z);
    transformVersion_ = GetNode()->TransformVersion();
}

// Only spatial sources care where they are; the version check keeps still nodes free.
void SoundSource::LateUpdate() {
    if (Spatial() && GetNode()->TransformVersion() != transformVersion_) FollowNode();
}
