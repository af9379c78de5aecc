#pragma once
// Turns the primary pointer into UI events. Each frame, after input, it lays out the canvases, finds the
// topmost raycast target under the pointer (canvases top first, then the last drawn element of a canvas)
// and delivers enter and exit, down, begin drag, drag, up, click and end drag, and selection changes, to
// the handler interfaces of EventHandlers.h. A click needs the press and the release on the same element
// and no drag between them; a drag starts once the pointer has moved DragThreshold pixels from the press.
// Main thread only.
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

#include <optional>
#include <vector>

namespace platform {

class Node;

class EventSystem {
public:
    /// Whether the pointer is over a raycast target (as of this frame's input phase).
    static bool IsPointerOverGameObject();
    /// The topmost raycast target under a screen point (origin bottom-left), or null.
    static Node* Raycast(Vector2 screen);
    /// Every raycast target under a screen point, topmost first.
    static std::vector<Node*> RaycastAll(Vector2 screen);

    /// The screen point at the centre of an element, if a press there would reach it (the element or
    /// one of its descendants is the topmost target there).
    static std::optional<Vector2> ClickablePoint(Node* element);

    static Node* CurrentSelectedGameObject();
    /// Deselects the current object, then selects this one (null clears the selection).
    static void SetSelectedGameObject(Node* selected);
    /// Sends submit to the selected object (the window layer maps the confirm key to it).
    static void Submit();

    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    /// The pointer's event data as of this frame.
    static const PointerEventData& Pointer();

    /// Forgets the pointer, the selection and the drag threshold (tests).
    static void Reset();

    /// Runs one frame of event processing; the engine calls it in the input phase after Input.
    static void Process();
    static void EnsureRegistered();
};

}  // namespace platform
