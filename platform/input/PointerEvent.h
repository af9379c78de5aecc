#pragma once
// One change of the primary pointer as a window or the automation driver reports it: window pixels with
// the origin at the top-left corner, y down (the way windows and the driver's `tap X Y` count).
namespace platform {

struct PointerEvent {
    enum class Kind { Press, Move, Release };

    Kind Type = Kind::Move;
    float X = 0;
    float Y = 0;
};

}  // namespace platform
