#pragma once
// What a routine waits for between two steps: the next frame, seconds of game or real time, a condition
// polled once per frame, or an asynchronous operation. A wait always lasts at least until the next frame.
#include "platform/routine/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Wait {
public:
    static Wait NextFrame() { return Wait(Kind::NextFrame); }
    /// Game time: frozen while the time scale is 0.
    static Wait Seconds(float seconds);
    /// Real time: goes on while the time scale is 0.
    static Wait SecondsRealtime(float seconds);
    static Wait Until(std::function<bool()> predicate);
    static Wait While(std::function<bool()> predicate);
    /// The caller keeps the operation alive until the wait ends.
    static Wait For(const AsyncOperation& operation);
    static Wait For(std::shared_ptr<const AsyncOperation> operation);

    /// Starts the clock of a seconds wait; called as the routine suspends.
    void Begin();
    /// True when the routine may take its next step.
    bool IsOver() const;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        routine.promise().Suspend(routine, std::move(*this));
    }
    void await_resume() const noexcept {}

private:
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, While, Operation };
    explicit Wait(Kind kind) : kind_(kind) {}

    Kind kind_;
    double seconds_ = 0;
    double start_ = 0;
    std::function<bool()> predicate_;
    const AsyncOperation* operation_ = nullptr;
    std::shared_ptr<const AsyncOperation> heldOperation_;
};

// The names routines are written with.
inline Wait NextFrame() {
    return Wait::NextFrame();
}
inline Wait WaitForSeconds(float seconds) {
    return Wait::Seconds(seconds);
}
inline Wait WaitForSecondsRealtime(float seconds) {
    return Wait::SecondsRealtime(seconds);
}
inline Wait WaitUntil(std::function<bool()> predicate) {
    return Wait::Until(std::move(predicate));
}
inline Wait WaitWhile(std::function<bool()> predicate) {
    return Wait::While(std::move(predicate));
}

}  // namespace platform
