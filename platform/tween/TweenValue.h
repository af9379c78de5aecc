#pragma once
// What a tween animates: reads its start value when the tween starts and writes the value at eased
// progress k (0 = start, 1 = end; beyond 1 for later incremental loops and overshooting curves).
namespace platform {

class TweenValue {
public:
    virtual ~TweenValue() = default;
    /// relative: the end given is an offset from the start value.
    virtual void Capture(bool relative) = 0;
    virtual void Apply(float k) = 0;
};

}  // namespace platform
