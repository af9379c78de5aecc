#pragma once
// A screen element's entrance when its window opens: it slides in from an offset and/or grows from a
// smaller scale to where it was authored, with an overshooting ease, after an optional delay. It takes
// its starting pose as soon as it is created, so it is never seen where it ends before it has arrived.
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class EntranceAnimation : public platform::Component {
public:
    /// Where the element starts, relative to its authored place (canvas units on a UI element, local
    /// units otherwise).
    platform::Vector3 Offset{0, 0, 0};
    /// The scale it starts at, relative to its authored one.
    float FromScale = 1;
    float Duration = 0.35f;
    float Delay = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Vector2 anchoredHome_;
    platform::Vector3 localHome_;
    platform::Vector3 scaleHome_;
    platform::Tween move_;
    platform::Tween grow_;
};
