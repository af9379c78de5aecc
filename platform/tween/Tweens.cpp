/*
 * Builds tweens from a getter, a setter and an end value, and runs bulk queries and kills over the
 * registry's top-level tweens. A factory call wraps its functions in a TweenValue, and Make stores
 * that object with the duration in a new registry slot and returns a handle made of slot and
 * generation. No value is read at that point: Capture calls the getter later, and Apply then hands
 * the setter an interpolated value for a given k. The queries keep no state of their own and walk
 * the registry on each call.
 */
#include "platform/tween/Tweens.h"

#include "platform/math/Mathf.h"
#include "platform/tween/TweenRegistry.h"

#include <cmath>
#include <memory>

namespace platform {
namespace {

template <class T>
T Interpolate(const T& from, const T& to, float k) {
    return T::LerpUnclamped(from, to, k);
}
template <>
float Interpolate(const float& from, const float& to, float k) {
    // k is not clamped, so from 10 to 20 a k of 1.5 gives 25.
    return from + (to - from) * k;
}
template <>
int Interpolate(const int& from, const int& to, float k) {
    // The difference is taken in double because ends far apart would overflow an int. lround takes
    // halves away from zero: from 0 to 5 at k = 0.5 is 2.5, written as 3.
    return static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * k));
}
template <>
Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float k) {
    return Quaternion::SlerpUnclamped(from, to, k);
}

template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}
template <>
Quaternion Offset(const Quaternion& start, const Quaternion& by) {
    // Rotations combine by product, not by sum. The product is not commutative, so start has to
    // stay on the left.
    return start * by;
}

// A value read through a getter when the tween starts, written through a setter.
template <class T>
class AccessorValue final : public TweenValue {
public:
    AccessorValue(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Capture(bool relative) override {
        if (getter_) start_ = getter_();
        // Runs after start_ is read and replaces the offset with an absolute end: start 10 and
        // offset 5 store 15. Because end_ is overwritten, a relative value must be captured once
        // only.
        if (relative) end_ = Offset(start_, end_);
    }
    void Apply(float k) override {
        if (setter_) setter_(Interpolate(start_, end_, k));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// Euler angles interpolated per axis along the shorter way round.
class EulerValue final : public TweenValue {
public:
    EulerValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Capture(bool relative) override {
        start_ = getter_ ? getter_().EulerAngles() : Vector3::Zero();
        // An absolute end becomes a signed change per axis: from 350 to 10 degrees it is 20, not
        // -340. A relative end is used as given, so 720 makes two full turns. end_ itself stays
        // unchanged.
        change_ = relative ? end_
                           : Vector3{Mathf::DeltaAngle(start_.x, end_.x), Mathf::DeltaAngle(start_.y, end_.y),
                                     Mathf::DeltaAngle(start_.z, end_.z)};
    }
    void Apply(float k) override {
        if (setter_) setter_(Quaternion::Euler(start_ + change_ * k));
    }

private:
    std::function<Quaternion()> getter_;
    std::function<void(Quaternion)> setter_;
    Vector3 end_;
    Vector3 start_;
    Vector3 change_;
};

}  // namespace

Tween Tweens::Make(std::unique_ptr<TweenValue> value, float duration) {
    TweenRegistry& registry = TweenRegistry::Instance();
    std::uint32_t slot = registry.Create(false);
    TweenCore& core = registry.At(slot);
    core.Value = std::move(value);
    // Negative and NaN durations both fail the comparison and are stored as 0.
    core.Duration = duration > 0 ? duration : 0;
    return Tween(slot, core.Generation);
}

// The wrapped parameters take no part in deduction, so T comes from end alone and lambdas convert
// to std::function.
template <TweenableValue T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Make(std::make_unique<AccessorValue<T>>(std::move(getter), std::move(setter), end), duration);
}

template <TweenableValue T>
Tween Tweens::Value(T from, std::type_identity_t<T> to, float duration,
                    std::type_identity_t<std::function<void(T)>> onValue) {
    // The getter returns a copy of from, so a fixed start runs through the same class as one read
    // at the start.
    return Make(std::make_unique<AccessorValue<T>>([from] { return from; }, std::move(onValue), to),
                duration);
}

// The template bodies exist only in this source file, so other files can link only to the types
// instantiated here. A type added to TweenableValue needs its line below as well.
#define PLATFORM_TWEENABLE(T)                                                             \
    template Tween Tweens::To<T>(std::type_identity_t<std::function<T()>>,                \
                                 std::type_identity_t<std::function<void(T)>>, T, float); \
    template Tween Tweens::Value<T>(T, std::type_identity_t<T>, float,                    \
                                    std::type_identity_t<std::function<void(T)>>);
PLATFORM_TWEENABLE(float)
PLATFORM_TWEENABLE(int)
PLATFORM_TWEENABLE(Vector2)
PLATFORM_TWEENABLE(Vector3)
PLATFORM_TWEENABLE(Vector4)
PLATFORM_TWEENABLE(Color)
PLATFORM_TWEENABLE(Quaternion)
#undef PLATFORM_TWEENABLE

Tween Tweens::ToEulerAngles(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                            Vector3 endEuler, float duration) {
    return Make(std::make_unique<EulerValue>(std::move(getter), std::move(setter), endEuler), duration);
}

int Tweens::Kill(const TweenId& id, bool complete) {
    TweenRegistry& registry = TweenRegistry::Instance();
    int killed = 0;
    // Kills while the walk is running, so ForEachTopLevel has to cope with tweens ending under it.
    registry.ForEachTopLevel([&](TweenCore& core) {
        if (core.Id == id) {
            registry.Kill(core, complete);
            ++killed;
        }
    });
    return killed;
}

bool Tweens::IsTweening(const TweenId& id, bool alsoPlaying) {
    bool found = false;
    TweenRegistry::Instance().ForEachTopLevel([&](TweenCore& core) {
        // A paused tween counts unless alsoPlaying is set. The walk does not stop at a match;
        // found simply stays true.
        if (core.Id == id && !core.Completed && (!alsoPlaying || !core.Paused)) found = true;
    });
    return found;
}

int Tweens::KillAll(bool complete) {
    TweenRegistry& registry = TweenRegistry::Instance();
    int killed = 0;
    registry.ForEachTopLevel([&](TweenCore& core) {
        registry.Kill(core, complete);
        ++killed;
    });
    return killed;
}

std::size_t Tweens::ActiveCount() {
    std::size_t count = 0;
    TweenRegistry::Instance().ForEachTopLevel([&](TweenCore&) { ++count; });
    return count;
}

}  // namespace platform
