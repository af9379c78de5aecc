/*
 * Forwards calls on a handle to the core it names, looked up anew each time by slot and
 * generation. When the lookup fails, setters and controls do nothing and queries return zero or
 * false. Setters only store options that the registry reads during playback, while Kill and
 * Complete are handed to the registry and act at once unless it defers or refuses them.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenRegistry.h"

#include <limits>

namespace platform {

TweenCore* Tween::Core() const {
    return TweenRegistry::Instance().Resolve(slot_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Core()) {
        core->EaseType = ease;
        // Playback prefers a curve over the ease type, so one left from an earlier call would hide
        // the new ease.
        core->Curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    if (TweenCore* core = Core()) core->Curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* core = Core()) core->Delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* core = Core()) {
        // Any negative count becomes -1; zero is stored as given and played as one loop.
        core->Loops = loops < 0 ? -1 : loops;
        core->Loop = type;
    }
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (TweenCore* core = Core()) core->Id = std::move(id);
    return *this;
}

Tween& Tween::SetPersistent(bool persistent) {
    if (TweenCore* core = Core()) core->Persistent = persistent;
    return *this;
}

Tween& Tween::SetTarget(Handle<Object> target) {
    if (TweenCore* core = Core()) {
        core->Target = target;
        // Tells a target that has died from one that was never set, and exempts the tween from the
        // scene check.
        core->HasTarget = true;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* core = Core()) core->Unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Read once, when the start value is captured; changing it after that has no effect.
    if (TweenCore* core = Core()) core->Relative = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->OnStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->OnUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->OnComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->OnKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* core = Core()) TweenRegistry::Instance().Kill(*core, complete);
}

void Tween::Complete(bool withCallbacks) {
    if (TweenCore* core = Core()) TweenRegistry::Instance().Complete(*core, withCallbacks);
}

void Tween::Pause() {
    // Playback checks this on top-level tweens only; a tween inside a sequence follows its
    // sequence.
    if (TweenCore* core = Core()) core->Paused = true;
}

void Tween::Play() {
    if (TweenCore* core = Core()) core->Paused = false;
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenCore* core = Core();
    return core && !core->Paused;
}

float Tween::Duration(bool includeLoops) const {
    const TweenCore* core = Core();
    if (!core) return 0;
    if (!includeLoops) return static_cast<float>(core->Duration);
    // TotalLength counts the delay in: a 1 s delay and three 2 s loops give 7, so 6 is returned.
    return static_cast<float>(TweenRegistry::TotalLength(*core) - core->Delay);
}

float Tween::Elapsed() const {
    const TweenCore* core = Core();
    return core ? static_cast<float>(core->Elapsed) : 0.0f;
}

}  // namespace platform
