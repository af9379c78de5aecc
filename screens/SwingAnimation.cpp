/*
 * Each step computes the swing's full share of the pose from a sine and gives the node only the
 * difference from the share in applied_. Awake sets the starting time and neutral share, Update
 * advances the time while playing, and Apply moves the node and stores the new share.
 */
#include "screens/SwingAnimation.h"

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

void SwingAnimation::Awake() {
    playing_ = PlayOnAwake;
    time_ = Phase * Period;
    // Scale divides by applied_, so its neutral share is 1; the other modes subtract it and start
    // from 0.
    applied_ = Mode == SwingMode::Scale ? 1.0f : 0.0f;
    if (playing_) Apply();
}

void SwingAnimation::Update() {
    // A zero period would make fmod return NaN, which would then stay in time_.
    if (!playing_ || Period <= 0) return;
    time_ = std::fmod(time_ + platform::Time::DeltaTime(), Period);
    Apply();
}

void SwingAnimation::Apply() {
    const float wave = std::sin(time_ / std::max(Period, 1e-3f) * 2 * platform::Mathf::PI);
    platform::Node* node = GetNode();
    switch (Mode) {
        case SwingMode::Position:
        case SwingMode::Height: {
            const float offset = Amplitude * wave;
            platform::Vector3 position = node->LocalPosition();
            (Mode == SwingMode::Position ? position.x : position.y) += offset - applied_;
            node->SetLocalPosition(position);
            applied_ = offset;
            break;
        }
        case SwingMode::Rotation: {
            const float angle = Amplitude * wave;
            node->SetLocalRotation(node->LocalRotation() *
                                   platform::Quaternion::Euler({0, 0, angle - applied_}));
            applied_ = angle;
            break;
        }
        case SwingMode::Scale: {
            // With Amplitude 0.2 the factor runs from 1 to 1.2, never below the authored size.
            const float factor = 1 + Amplitude * (0.5f + 0.5f * wave);
            node->SetLocalScale(node->LocalScale() * (factor / applied_));
            applied_ = factor;
            break;
        }
    }
}
