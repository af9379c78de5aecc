#pragma once
// The standard easing curves. Each maps progress 0..1 to eased progress, 0 at 0 and 1 at 1; the back
// and elastic curves overshoot in between.
#include <functional>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
};

/// A custom curve: eased progress from progress 0..1.
using EaseCurve = std::function<float(float)>;

class Easing {
public:
    static float Evaluate(Ease ease, float t);
};

}  // namespace platform
