#pragma once
// An operation that finishes later (an HTTP request, an asynchronous clip load). Routines wait for one
// with `co_await operation`; the facility that runs it updates it on the main thread.
namespace platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    /// True once the operation has ended, whether it succeeded or failed.
    virtual bool IsDone() const = 0;
    /// 0 to 1; 1 once done.
    virtual float Progress() const = 0;
};

}  // namespace platform
