#pragma once
// Frame time of the engine: scaled and unscaled deltas, game time, real time, the global time scale,
// the frame count, the target frame rate and the fixed physics step. The main loop advances it once per
// frame; everything else reads it. All times are seconds.
#include <cstdint>

namespace platform {

class Time {
public:
    /// Scaled seconds of the current frame (0 while the time scale is 0).
    static float DeltaTime();
    /// Unscaled seconds of the current frame.
    static float UnscaledDeltaTime();
    /// Scaled game time since start; frozen while the time scale is 0.
    static double GameTime();
    /// Unscaled game time since start (the sum of unscaled frame deltas).
    static double UnscaledTime();
    /// Real seconds since start. In fixed-delta mode it advances by the fixed delta per frame, so
    /// headless runs are deterministic.
    static double RealtimeSinceStartup();

    static float TimeScale();
    /// Negative scales are treated as 0.
    static void SetTimeScale(float scale);

    /// Frames begun since start (the first frame is 1).
    static std::int64_t FrameCount();

    /// Frames per second the main loop aims at; -1 means as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// The physics step (default 0.02 s) and the scaled delta of the step being run.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    /// A frame never advances game time by more than this (default 1/3 s), as after a stall.
    static float MaximumDeltaTime();

    // --- Driven by the main loop ---

    /// Fixed-delta mode: every frame lasts exactly `seconds` of unscaled time (0 turns it off).
    static void SetFixedFrameDelta(double seconds);
    static double FixedFrameDelta();

    /// Begins a frame that lasted `realSeconds` (ignored in fixed-delta mode).
    static void BeginFrame(double realSeconds);
    /// True while another fixed physics step is due in this frame; each true consumes one step.
    static bool NextFixedStep();
    /// Inside a fixed step DeltaTime() answers the fixed delta.
    static void SetInsideFixedStep(bool inside);

    /// Back to the state at start (tests).
    static void Reset();
};

}  // namespace platform
