#pragma once
// Makes tweens of any value through a getter and a setter, and finds running tweens by id. Tweens are
// advanced in the Tweens phase of the frame (registered on first use), by scaled time unless
// SetUpdate(true). Starting or killing tweens from inside tween callbacks is safe.
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenId.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class TweenValue;

/// The values a tween interpolates: ints are rounded; quaternions turn by spherical interpolation.
template <class T>
concept TweenableValue =
    std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Vector4> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

class Tweens {
public:
    /// From the getter's value (read when the tween starts) to end over duration seconds.
    template <TweenableValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    /// From one value to another, handed to onValue every frame (count-ups, values with a setter).
    template <TweenableValue T>
    static Tween Value(T from, std::type_identity_t<T> to, float duration,
                       std::type_identity_t<std::function<void(T)>> onValue);

    /// A rotation to Euler angles (degrees), each axis turning the shortest way.
    static Tween ToEulerAngles(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                               Vector3 endEuler, float duration);

    /// Kills the top-level tweens with this id; returns how many.
    static int Kill(const TweenId& id, bool complete = false);
    /// A top-level tween with this id exists and has not completed (alsoPlaying: and is not paused).
    static bool IsTweening(const TweenId& id, bool alsoPlaying = false);
    static int KillAll(bool complete = false);
    /// Top-level tweens not yet killed (tests).
    static std::size_t ActiveCount();

private:
    static Tween Make(std::unique_ptr<TweenValue> value, float duration);
};

}  // namespace platform
