#pragma once
// Names a started routine for Routines::Stop. Empty when the routine could not start; stale once the
// routine has ended (stopping it then does nothing).
#include <cstdint>

namespace platform {

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}

    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::uint64_t id_ = 0;
};

}  // namespace platform
