/*
 * Implements the spring smoothing and power-of-two helpers too long for the header.
 */
#include "platform/math/Mathf.h"

namespace platform {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The spring of Game Programming Gems 4, 1.10, with the engine's overshoot guard.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to maxSpeed * smoothTime limits the speed; target then moves to match.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the output has passed the real target or started on it without rising above; it
    // then snaps there and stops.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // The target is restated the short way round: 350 to 10 becomes 350 to 370, so results may
    // leave 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting one first keeps exact powers: 8 gives 7, then 8; 5 gives 4, filled to 7, then 8.
    unsigned v = static_cast<unsigned>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
    int next = NextPowerOfTwo(value);
    int previous = next >> 1;
    // Ties go up: 6 gives 8, while 5 gives 4.
    return (value - previous < next - value) ? previous : next;
}

}  // namespace platform
