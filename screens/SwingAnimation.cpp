#include "screens/SwingAnimation.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

void SwingAnimation::Awake() {
    platform::Node* node = GetNode();
    position_ = node->LocalPosition();
    rotation_ = node->LocalRotation();
    scale_ = node->LocalScale();
    playing_ = PlayOnAwake;
    time_ = Phase * Period;
    if (playing_) Apply();
}

void SwingAnimation::Update() {
    if (!playing_ || Period <= 0) return;
    time_ = std::fmod(time_ + platform::Time::DeltaTime(), Period);
    Apply();
}

void SwingAnimation::Apply() {
    const float wave = std::sin(time_ / std::max(Period, 1e-3f) * 2 * platform::Mathf::PI);
    platform::Node* node = GetNode();
    switch (Mode) {
        case SwingMode::Position:
            node->SetLocalPosition({position_.x + Amplitude * wave, position_.y, position_.z});
            break;
        case SwingMode::Height:
            node->SetLocalPosition({position_.x, position_.y + Amplitude * wave, position_.z});
            break;
        case SwingMode::Rotation:
            node->SetLocalRotation(rotation_ * platform::Quaternion::Euler({0, 0, Amplitude * wave}));
            break;
        case SwingMode::Scale:
            node->SetLocalScale(scale_ * (1 + Amplitude * (0.5f + 0.5f * wave)));
            break;
    }
}
