#pragma once
// A screen element's entrance when its window opens: it slides in from an offset and/or grows from a
// smaller scale to where it was authored, with an overshooting ease, after an optional delay.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class EntranceAnimation : public platform::Component {
public:
    /// Where the element starts, relative to its authored local position (local units).
    platform::Vector3 Offset{0, 0, 0};
    /// The scale it starts at, relative to its authored one.
    float FromScale = 1;
    float Duration = 0.35f;
    float Delay = 0;

    void Start() override;
    void OnDestroy() override;

private:
    platform::Tween move_;
    platform::Tween grow_;
};
