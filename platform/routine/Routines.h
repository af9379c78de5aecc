#pragma once
// Runs stepped routines on host components. A routine's first step runs at once inside Start; later steps
// run in the Routines phase of the frame, once what it waits for is over, never in the frame in which
// it suspended. A routine stops (its frames destroyed, never resumed) when its host is destroyed or its
// host's node becomes inactive; stopping, from anywhere including the routine itself, is always safe.
// A routine stopped during its own step ends when that step suspends. The host is checked when the
// Routines phase begins, so a node switched off and on again earlier in the same frame keeps its routines.
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

#include <cstddef>
#include <functional>

namespace platform {

class Component;

class Routines {
public:
    /// Starts on an active, living host; otherwise logs a warning and returns an empty handle. The
    /// handle is also empty-like (stale) when the routine ended in its first step.
    static RoutineHandle Start(Component& host, Routine routine);
    /// Joins the frame loop (done on first use too).
    static void Install();
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component& host);
    /// True while the routine has not ended.
    static bool IsRunning(RoutineHandle handle);

    /// Calls fn after `seconds` of game time, unless the host stops first (a routine underneath).
    static RoutineHandle Invoke(Component& host, std::function<void()> fn, float seconds);

    /// Routines not yet ended (tests).
    static std::size_t RunningCount();

    /// The Routines phase of the frame; registered with the engine on first use.
    static void Update();
};

}  // namespace platform
