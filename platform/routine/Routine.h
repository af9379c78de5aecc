#pragma once
// A stepped routine: a coroutine that runs one step, then waits (`co_await WaitForSeconds(0.5f)`,
// `co_await NextFrame()` or `co_await nullptr`, `co_await WaitUntil(...)`, `co_await operation`) before the
// next. Awaiting another Routine runs it inside this one, which goes on as soon as the inner one ends.
// A routine does nothing until Routines::Start hands it to a host component.
#include "platform/routine/AsyncOperation.h"
#include "platform/routine/Wait.h"

#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

class RoutineRun;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Runs an awaited routine as part of its parent.
    struct NestedAwaiter {
        Handle Child;
        ~NestedAwaiter();
        NestedAwaiter(Handle child) : Child(child) {}
        NestedAwaiter(NestedAwaiter&& other) noexcept : Child(std::exchange(other.Child, {})) {}
        NestedAwaiter& operator=(NestedAwaiter&&) = delete;
        bool await_ready() const noexcept { return !Child || Child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRun* Run = nullptr;
        std::coroutine_handle<> Continuation;  // the parent routine when awaited by one

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Nothing may escape a routine into the frame loop: the error is logged and the routine ends.
        void unhandled_exception() noexcept;

        Wait await_transform(Wait wait) { return wait; }
        Wait await_transform(std::nullptr_t) { return Wait::NextFrame(); }
        Wait await_transform(const AsyncOperation& operation) { return Wait::For(operation); }
        template <class T>
        requires std::is_base_of_v<AsyncOperation, T> Wait await_transform(std::shared_ptr<T> operation) {
            return Wait::For(std::shared_ptr<const AsyncOperation>(std::move(operation)));
        }
        NestedAwaiter await_transform(Routine&& child) noexcept { return NestedAwaiter(child.Release()); }

        void Suspend(Handle self, Wait wait);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

    /// Hands the coroutine over (Routines takes it when starting).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace platform
