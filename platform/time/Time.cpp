/*
 * Keeps the engine's clocks in one record that BeginFrame advances and the getters read. Each
 * frame adds its scaled time to an accumulator, and the main loop then calls NextFixedStep until
 * it returns false to learn how many physics steps are due. The inside-step flag switches
 * DeltaTime between the frame's delta and the fixed one, so the same code can run in both places.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {
namespace {

struct TimeState {
    double realTime = 0;
    double unscaledTime = 0;
    double gameTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;
    float fixedDelta = 0.02f;
    double fixedFrameDelta = 0;
    double fixedAccumulator = 0;  // scaled seconds not yet covered by fixed steps
    bool insideFixedStep = false;
};

TimeState g_time;

}  // namespace

float Time::DeltaTime() {
    return g_time.insideFixedStep ? g_time.fixedDelta : g_time.delta;
}
float Time::UnscaledDeltaTime() {
    return g_time.unscaledDelta;
}
double Time::GameTime() {
    return g_time.gameTime;
}
double Time::UnscaledTime() {
    return g_time.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return g_time.realTime;
}
float Time::TimeScale() {
    return g_time.timeScale;
}
void Time::SetTimeScale(float scale) {
    g_time.timeScale = std::max(0.0f, scale);
}
std::int64_t Time::FrameCount() {
    return g_time.frameCount;
}
int Time::TargetFrameRate() {
    return g_time.targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    // Zero and all negative values are stored as -1, so there is one value for "no limit".
    g_time.targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}
float Time::FixedDeltaTime() {
    return g_time.fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The lower bound keeps the step above zero. With a step of zero, NextFixedStep would consume
    // nothing and return true forever.
    g_time.fixedDelta = std::max(0.0001f, seconds);
}
float Time::MaximumDeltaTime() {
    return 1.0f / 3.0f;
}
void Time::SetFixedFrameDelta(double seconds) {
    g_time.fixedFrameDelta = std::max(0.0, seconds);
}
double Time::FixedFrameDelta() {
    return g_time.fixedFrameDelta;
}

// Real time takes the full duration, while the game clocks take at most the maximum delta. A stall
// of 0.5 s at time scale 2 adds 0.5 to real time, about 0.333 to unscaled time and 0.667 to game
// time. The cap comes before scaling.
void Time::BeginFrame(double realSeconds) {
    double real = g_time.fixedFrameDelta > 0 ? g_time.fixedFrameDelta : std::max(0.0, realSeconds);
    g_time.realTime += real;
    double unscaled = std::min(real, static_cast<double>(MaximumDeltaTime()));
    double scaled = unscaled * g_time.timeScale;
    g_time.unscaledDelta = static_cast<float>(unscaled);
    g_time.delta = static_cast<float>(scaled);
    g_time.unscaledTime += unscaled;
    g_time.gameTime += scaled;
    g_time.fixedAccumulator += scaled;
    ++g_time.frameCount;
}

// Takes one step from the accumulator and leaves the remainder for later frames: 0.05 s with a
// 0.02 step gives two steps and carries over 0.01.
bool Time::NextFixedStep() {
    // A small tolerance keeps a frame of exactly one step from waiting a frame for rounding.
    if (g_time.fixedAccumulator + 1e-7 < g_time.fixedDelta) return false;
    // The tolerance can grant a step slightly larger than what is left, so the result is held at
    // zero.
    g_time.fixedAccumulator = std::max(0.0, g_time.fixedAccumulator - g_time.fixedDelta);
    return true;
}

void Time::SetInsideFixedStep(bool inside) {
    g_time.insideFixedStep = inside;
}

void Time::Reset() {
    g_time = TimeState{};
}

}  // namespace platform
