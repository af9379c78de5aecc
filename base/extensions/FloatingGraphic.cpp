/*
 * Moves the element freely by the pointer's delta during a drag, and lets it settle only through
 * Adhere, which start-up and the end of a drag both queue for the next frame. Adhere compares the
 * anchored position with four lines around the parent's centre, moves one coordinate and then
 * calls that edge's callback. The root canvas found in Start serves only to scale pointer deltas.
 */
#include "base/extensions/FloatingGraphic.h"

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace MOSSA::MODULE {
namespace {

// The coroutine holds a handle, not a pointer, because the component may be destroyed during the
// wait; the snap is then skipped.
platform::Routine NextFrameThen(platform::Handle<FloatingGraphic> graphic) {
    co_await platform::NextFrame();
    if (FloatingGraphic* alive = graphic.Get()) alive->Adhere();
}

}  // namespace

void FloatingGraphic::Start() {
    if (auto* rect = GetComponent<platform::RectTransform>())
        if (platform::Canvas* canvas = rect->GetCanvas()) canvas_ = canvas->RootCanvas();
    AdhereNextFrame();
}

void FloatingGraphic::OnPointerDown(platform::PointerEventData& eventData) {
    if (OnPotentialDrag) OnPotentialDrag(eventData);
}

void FloatingGraphic::OnDrag(platform::PointerEventData& eventData) {
    auto* rect = GetComponent<platform::RectTransform>();
    if (!rect || (eventData.Delta.x == 0 && eventData.Delta.y == 0)) return;
    // At a scale factor of 2, a pointer delta of 10 moves the element 5 units. Without a canvas or
    // a positive factor the delta is used as it is.
    float scale = canvas_ && canvas_->ScaleFactor() > 0 ? canvas_->ScaleFactor() : 1.0f;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + eventData.Delta / scale);
}

void FloatingGraphic::OnEndDrag(platform::PointerEventData& /*eventData*/) {
    AdhereNextFrame();
}

void FloatingGraphic::AdhereNextFrame() {
    StartCoroutine(NextFrameThen(this));
}

void FloatingGraphic::Adhere() {
    auto* rect = GetComponent<platform::RectTransform>();
    platform::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return;
    platform::Rect area = parent->GetRect();
    const float halfWidth = area.Width / 2, halfHeight = area.Height / 2;
    const float top = halfHeight + offset.y, bottom = offset.w - halfHeight;
    const float left = offset.x - halfWidth, right = halfWidth + offset.z;
    platform::Vector2 position = rect->AnchoredPosition();

    const bool lower = position.y <= 0;
    const float horizontalLine = lower ? bottom : top;
    const float sideLine = position.x <= 0 ? left : right;
    // A tie goes to the side line. In an 800 by 600 parent with no offset, position (300, 100) is
    // 100 from the right line and 200 from the top, so it moves to (400, 100).
    if (std::fabs(sideLine - position.x) <= std::fabs(horizontalLine - position.y)) {
        rect->SetAnchoredPosition({sideLine, position.y});
        const EdgeCallback& callback = position.x <= 0 ? OnAdhereLeft : OnAdhereRight;
        if (callback) callback(*rect);
    } else {
        rect->SetAnchoredPosition({position.x, horizontalLine});
        const EdgeCallback& callback = lower ? OnAdhereDown : OnAdhereUp;
        if (callback) callback(*rect);
    }
}

}  // namespace MOSSA::MODULE
