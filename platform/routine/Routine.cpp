/*
 * Connects coroutine frames to the scheduler's RoutineRun as they suspend, nest, end or fail. A
 * plain wait reaches Suspend, which records what to wait for; awaiting a routine passes control
 * straight into the child, whose final awaiter passes it back to the parent. While the run goes
 * on, Run->Current must name the frame to resume next.
 */
#include "platform/routine/Routine.h"

#include "platform/log/Log.h"
#include "platform/routine/RoutineRun.h"
#include "platform/time/Time.h"

#include <exception>

namespace platform {

// Runs when the await ends or the parent's frame is destroyed, so destroying the root releases the
// nested frames too.
Routine::NestedAwaiter::~NestedAwaiter() {
    if (Child) Child.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& child = Child.promise();
    child.Run = parent.promise().Run;
    child.Continuation = parent;
    child.Run->Current = Child;
    return Child;  // the child's first step runs now, inside the parent's step
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    RoutineRun* run = promise.Run;
    if (!run) return std::noop_coroutine();
    // A child that failed has already set Finished, so its parent is not resumed.
    if (promise.Continuation && !run->Finished) {
        run->Current = promise.Continuation;
        return promise.Continuation;
    }
    run->Finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("A routine ended with an error: {}", error.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown error");
    }
    if (Run) Run->Finished = true;
}

void Routine::promise_type::Suspend(Handle self, Wait wait) {
    wait.Begin();
    Run->Current = self;
    Run->Pending = std::move(wait);
    Run->SuspendFrame = Time::FrameCount();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace platform
