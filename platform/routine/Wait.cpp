/*
 * Builds the waits and decides when they are over. A factory only stores the kind and its data;
 * Begin stamps the start time as the routine suspends, and the scheduler then polls IsOver before
 * resuming it.
 */
#include "platform/routine/Wait.h"

#include "platform/time/Time.h"

namespace platform {
namespace {

// Frame deltas summed in floating point can fall a hair short of an exact total (six frames of 1/60 s
// against 0.1 s); without the tolerance such a wait would wake one frame late.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

Wait Wait::Seconds(float seconds) {
    Wait wait(Kind::GameSeconds);
    wait.seconds_ = seconds;
    return wait;
}

Wait Wait::SecondsRealtime(float seconds) {
    Wait wait(Kind::RealSeconds);
    wait.seconds_ = seconds;
    return wait;
}

Wait Wait::Until(std::function<bool()> predicate) {
    Wait wait(Kind::Until);
    wait.predicate_ = std::move(predicate);
    return wait;
}

Wait Wait::While(std::function<bool()> predicate) {
    Wait wait(Kind::While);
    wait.predicate_ = std::move(predicate);
    return wait;
}

Wait Wait::For(const AsyncOperation& operation) {
    Wait wait(Kind::Operation);
    wait.operation_ = &operation;
    return wait;
}

Wait Wait::For(std::shared_ptr<const AsyncOperation> operation) {
    Wait wait(Kind::Operation);
    // The raw pointer is read before the move below empties `operation`; the held pointer then
    // keeps the target alive as long as the wait.
    wait.operation_ = operation.get();
    wait.heldOperation_ = std::move(operation);
    return wait;
}

void Wait::Begin() {
    if (kind_ == Kind::GameSeconds) start_ = Time::GameTime();
    if (kind_ == Kind::RealSeconds) start_ = Time::RealtimeSinceStartup();
}

bool Wait::IsOver() const {
    switch (kind_) {
        case Kind::NextFrame:
            return true;
        case Kind::GameSeconds:
            // A 0.5 s wait begun at game time 10 is over from about 10.49999; a zero or negative
            // one is over at the first check.
            return Time::GameTime() - start_ + kTimeTolerance >= seconds_;
        case Kind::RealSeconds:
            return Time::RealtimeSinceStartup() - start_ + kTimeTolerance >= seconds_;
        case Kind::Until:
            // An empty predicate ends the wait, as calling an empty std::function would throw.
            return !predicate_ || predicate_();
        case Kind::While:
            return !predicate_ || !predicate_();
        case Kind::Operation:
            return !operation_ || operation_->IsDone();
    }
    return true;
}

}  // namespace platform
