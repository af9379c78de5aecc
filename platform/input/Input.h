#pragma once
// The primary pointer as the game reads it: pressed or released this frame, held, its screen position and
// its horizontal motion, plus the pointer hooks of the node under the pointer. Real and synthetic input
// both arrive through Feed and are applied at the start of the next frame (the input phase), so a bot's
// tap and a person's click run exactly the same code.
//
// Screen coordinates at this API are pixels with the origin at the bottom-left corner and y up; Feed takes
// window pixels (top-left origin, y down) and converts them once, with the current screen height.
// Main thread only.
#include "platform/engine/EngineSystems.h"
#include "platform/input/PointerEvent.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <string_view>

namespace platform {

class Node;

class Input {
public:
    /// Queues one pointer change; it takes effect in the next input phase. A press and its release never
    /// take effect in the same frame: whatever follows such a pair waits for the next frame.
    static void Feed(const PointerEvent& event);

    /// Only button 0 (the primary pointer) exists; other buttons read as never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);

    /// Pixels, origin bottom-left, z = 0.
    static Vector3 MousePosition();
    /// Pixel motion of the pointer during this frame (origin bottom-left, y up).
    static Vector2 MouseDelta();
    /// "Mouse X" / "Mouse Y": the pointer's motion this frame in pixels × 0.1 (the usual axis
    /// sensitivity, so 10 pixels read as 1); any other name reads 0.
    static float GetAxis(std::string_view axisName);
    /// 1 while the primary pointer is pressed, else 0 (one finger is all the game reads).
    static int TouchCount();

    /// Finds the node whose collider lies under a screen point (origin bottom-left), or null. The camera
    /// and physics side installs it; without one no pointer hooks are delivered.
    using PointerPicker = std::function<Node*(Vector2 screenPosition)>;
    static void SetPointerPicker(PointerPicker picker);

    /// Told of every pointer change as it takes effect, in the input phase (recording); null stops it.
    using AppliedListener = std::function<void(const PointerEvent& event)>;
    static void SetAppliedListener(AppliedListener listener);
    /// Forgets the pointer state and the queue (tests; the picker and the listener stay).
    static void Reset();

    /// Applies the queued events for this frame and delivers the pointer hooks. The engine runs it in
    /// the input phase; its order there is InputPhaseOrder.
    static void Process();
    static constexpr int InputPhaseOrder = EngineSystems::PointerInput;
    /// Joins the frame loop (done on first use too).
    static void Install();
};

}  // namespace platform
