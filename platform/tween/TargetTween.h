#pragma once
// A tween of one property of an object, read and written through a weak handle, so it never reaches the
// object once it is destroyed; the object is the tween's target.
#include "platform/scene/Handle.h"
#include "platform/tween/Tweens.h"

namespace platform {

template <class T, class O, class Get, class Set>
Tween TargetTween(O& object, T end, float duration, Get get, Set set) {
    Handle<O> handle(&object);
    return Tweens::To<T>(
               [handle, get] {
                   O* target = handle.Get();
                   return target ? get(*target) : T{};
               },
               [handle, set](T value) {
                   if (O* target = handle.Get()) set(*target, value);
               },
               end, duration)
        .SetTarget(handle);
}

}  // namespace platform
