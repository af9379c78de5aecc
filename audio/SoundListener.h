#pragma once
// The listener component of a node: spatial sources are heard from the node's position.
#include "platform/audio/AudioListener.h"
#include "platform/scene/Component.h"

#include <cstdint>

class SoundListener : public platform::Component, public platform::AudioListener {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    void FollowNode();
    std::uint64_t transformVersion_ = 0;
};
