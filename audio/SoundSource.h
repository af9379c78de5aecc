#pragma once
// The audio source component of a node: a platform source that hears from the node's position when it
// is spatial. Destroying the component takes the source out of the mix.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <cstdint>

class SoundSource : public platform::Component, public platform::AudioSource {
public:
    /// Moves the source to its node now (also done after every frame that moved the node).
    void FollowNode();
    void LateUpdate() override;

private:
    std::uint64_t transformVersion_ = 0;
};
