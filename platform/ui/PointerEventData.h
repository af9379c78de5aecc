#pragma once
// What a UI event carries to its handler. Positions are screen pixels, origin bottom-left.
#include "platform/math/Vector2.h"
#include "platform/scene/Handle.h"

namespace platform {

class Node;

/// Selection and submit events.
struct BaseEventData {
    virtual ~BaseEventData() = default;
    Handle<Node> SelectedObject;
};

/// Pointer events: where the pointer is, how it moved this frame, and the elements it is dealing with.
struct PointerEventData : BaseEventData {
    int Button = 0;
    Vector2 Position{0, 0};
    Vector2 Delta{0, 0};
    Vector2 PressPosition{0, 0};
    bool Dragging = false;
    bool EligibleForClick = false;
    /// The topmost raycast target under the pointer now, and when it was pressed.
    Handle<Node> PointerCurrentRaycast;
    Handle<Node> PointerPressRaycast;
    /// The element the pointer is over (that received enter), the one that took the press, the one dragged.
    Handle<Node> PointerEnter;
    Handle<Node> PointerPress;
    Handle<Node> PointerDrag;
};

}  // namespace platform
