#pragma once
// A handle to a running tween (or sequence). Options chain (`tween.SetEase(Ease::OutCubic).SetDelay(1)`)
// and are meant to be set in the frame the tween is made, before it is added to a sequence. Every call
// on a tween that has ended does nothing, so a handle may be kept and killed later without care.
// A tween plays from the frame after it is made, captures its start value when its delay is over,
// and is killed (released) once complete. A tween whose target is destroyed ends silently, with no
// callbacks; one without a target ends so with the scene it was made in (SetPersistent).
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenId.h"

#include <cstdint>
#include <functional>

namespace platform {

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseCurve curve);
    Tween& SetDelay(float seconds);
    /// loops -1 plays forever. Yoyo plays every other loop backwards; Incremental moves the start and
    /// end by the change of one loop each time.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(TweenId id);
    /// The object the tween animates: the tween ends silently once it is destroyed.
    Tween& SetTarget(Handle<Object> target);
    /// A tween without a target ends silently with the scene that was active when it was made; a
    /// persistent one plays on across scene loads.
    Tween& SetPersistent(bool persistent = true);
    /// true: driven by unscaled time, so it plays on while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    /// Called when the tween is killed, also after it completes (not when its target died).
    Tween& OnKill(std::function<void()> callback);

    /// complete: jump to the end first (OnComplete runs).
    void Kill(bool complete = false);
    /// Jumps to the end, runs OnComplete and kills. withCallbacks: also the callbacks of a sequence's
    /// items that are skipped over.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();

    /// Not yet killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// One loop (including loops: all of them, infinite when endless), without the delay.
    float Duration(bool includeLoops = true) const;
    /// Seconds played after the delay.
    float Elapsed() const;

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    TweenCore* Core() const;

private:
    friend class Sequence;
    friend class Tweens;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
