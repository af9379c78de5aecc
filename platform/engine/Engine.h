#pragma once
// The frame loop. One frame runs, in this order: input → fixed steps (FixedUpdate hooks, then physics and
// its contact hooks) → Start and Update hooks → routines → tweens → LateUpdate hooks → animation and
// timelines → deferred destruction → pending scene load → render. Facilities plug their work into a phase
// (their systems and order: EngineSystems.h). Every game callback the loop makes is guarded (GameCallback.h).
#include <functional>

namespace platform {

enum class FramePhase { Input, FixedStep, Routines, Tweens, Animation, Render, COUNT };

class Engine {
public:
    using System = std::function<void()>;

    /// Adds work to a phase; systems of a phase run in ascending order, then in the order added. A phase runs
    /// the systems it had when it began: one added meanwhile first runs in the next frame's pass.
    /// Returns an id for RemoveSystem.
    static int AddSystem(FramePhase phase, System system, int order = 0);
    static void RemoveSystem(int id);

    /// Runs one frame that lasted realSeconds (ignored in fixed-delta mode).
    static void RunFrame(double realSeconds);

    /// Asks the main loop to end after this frame.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    /// Clears the quit request (tests).
    static void ResetQuit();
};

}  // namespace platform
