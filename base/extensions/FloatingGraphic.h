#pragma once
// A draggable UI element that snaps to the nearest edge of its parent's rectangle: before its first frame
// and whenever a drag ends, it moves (one frame later) onto the left or right line, or the top or bottom
// line, whichever is nearer, and reports the edge. The element is expected to be anchored at its parent's
// centre; offset (x, y, z, w) moves the left, top, right and bottom lines.
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/scene/Component.h"
#include "platform/ui/EventHandlers.h"

#include <functional>

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

namespace MOSSA::MODULE {

class FloatingGraphic : public platform::Component,
                        public platform::IPointerDownHandler,
                        public platform::IDragHandler,
                        public platform::IEndDragHandler {
public:
    using EdgeCallback = std::function<void(platform::RectTransform& rect)>;

    EdgeCallback OnAdhereLeft;
    EdgeCallback OnAdhereRight;
    EdgeCallback OnAdhereUp;
    EdgeCallback OnAdhereDown;
    /// A press that may become a drag.
    std::function<void(platform::PointerEventData& eventData)> OnPotentialDrag;
    platform::Vector4 offset{0, 0, 0, 0};

    void Start() override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

    /// Snaps at once to the nearest line (Start and the end of a drag schedule it for the next frame).
    void Adhere();

private:
    void AdhereNextFrame();

    platform::Canvas* canvas_ = nullptr;  // the root canvas, for its scale factor
};

}  // namespace MOSSA::MODULE
