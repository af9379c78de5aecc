#pragma once
// The scheduler's record of one started routine: its host, its coroutine frames and what it waits for.
// Shared by the routine's promise (which sets the wait) and Routines (which resumes it).
#include "platform/routine/Wait.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <coroutine>
#include <cstdint>

namespace platform {

class RoutineRun {
public:
    std::uint64_t Id = 0;
    Handle<Component> Host;
    std::coroutine_handle<> Root;     // owned; destroying it destroys every nested frame
    std::coroutine_handle<> Current;  // the innermost suspended frame, resumed next
    Wait Pending = Wait::NextFrame();
    std::int64_t SuspendFrame = 0;  // never resumed in the frame it suspended in
    bool Running = false;           // inside a step: its frames cannot be destroyed now
    bool Finished = false;          // ended, stopped or failed
};

}  // namespace platform
