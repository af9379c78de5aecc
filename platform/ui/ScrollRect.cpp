/*
 * Moves a content rectangle inside a viewport, by dragging, by inertia after release, or straight
 * to a normalized position. Positions are compared in the viewport's local space, while movement
 * is written to the content's anchored position. Drag and inertia share one mover that applies the
 * axis switches and the clamp. LateUpdate measures the speed while a drag lasts and spends it once
 * the drag has ended, so the velocity is the link between the two phases.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace platform {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = viewport_.Get()) return viewport;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return Rect{};
    auto corners = content->GetWorldCorners();
    viewport->ForceUpdate();
    Vector3 low = viewport->GetNode()->InverseTransformPoint(corners[0]);
    Vector3 high = viewport->GetNode()->InverseTransformPoint(corners[2]);
    // Minimum and absolute difference keep the size non-negative even when the content is mirrored
    // relative to the viewport.
    return Rect{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                std::abs(high.y - low.y)};
}

// Returns the correction to add on top of delta. With a view from 0 to 100 and content from -20 to
// 130, a delta of 30 puts the left edge at 10 and yields -10; a delta of -40 puts the right edge
// at 90 and yields 10. The content must be set when movement is clamped, since its pivot is read
// without a check.
Vector2 ScrollRect::ClampOffset(Vector2 delta) {
    if (MovementType == MovementKind::Unrestricted || !Viewport()) return Vector2(0, 0);
    Rect view = Viewport()->GetRect();
    Rect content = ContentBounds();
    content.X += delta.x;
    content.Y += delta.y;
    Vector2 pivot = Content()->Pivot();
    // Content smaller than the view is kept where its pivot puts it inside the view.
    auto axis = [](float viewMin, float viewSize, float min, float size, float pivotAt) {
        float max = min + size;
        if (size < viewSize) {
            // The smaller content is widened to the view's size, shared out by the pivot. Content
            // 60 high in a view of 100 with pivot 1 gets all 40 below it, so its top edge is held
            // at the view's top.
            float excess = viewSize - size;
            min -= excess * pivotAt;
            max += excess * (1 - pivotAt);
        }
        if (max < viewMin + viewSize) return viewMin + viewSize - max;
        if (min > viewMin) return viewMin - min;
        return 0.0f;
    };
    Vector2 offset(Horizontal ? axis(view.X, view.Width, content.X, content.Width, pivot.x) : 0,
                   Vertical ? axis(view.Y, view.Height, content.Y, content.Height, pivot.y) : 0);
    return offset;
}

// Callers check that there is content. A change of anchored position is counted one for one as
// movement in viewport space.
void ScrollRect::MoveContentTo(Vector2 anchoredPosition) {
    RectTransform* content = Content();
    Vector2 current = content->AnchoredPosition();
    if (!Horizontal) anchoredPosition.x = current.x;
    if (!Vertical) anchoredPosition.y = current.y;
    Vector2 offset = ClampOffset(anchoredPosition - current);
    content->SetAnchoredPosition(anchoredPosition + offset);
}

bool ScrollRect::PointerInViewport(const PointerEventData& eventData, Vector2& outLocal) {
    RectTransform* viewport = Viewport();
    Canvas* canvas = viewport ? viewport->GetCanvas() : nullptr;
    return canvas && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                         *viewport, eventData.Position, canvas->EventCamera(), outLocal);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // If the pointer cannot be mapped, dragging_ stays false and the following OnDrag calls do
    // nothing.
    if (!Content() || !PointerInViewport(eventData, dragStartPointer_)) return;
    dragStartContent_ = Content()->AnchoredPosition();
    velocity_ = Vector2(0, 0);
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Vector2 local;
    if (!dragging_ || !Content() || !PointerInViewport(eventData, local)) return;
    // Measured from the start of the drag, not from the last event, so distance lost to the clamp
    // does not add up and the content stays in step with the pointer.
    MoveContentTo(dragStartContent_ + (local - dragStartPointer_));
}

// The velocity is left alone here, for LateUpdate to carry on with or drop.
void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (!content) return;
    float deltaTime = Time::UnscaledDeltaTime();
    Vector2 position = content->AnchoredPosition();
    if (dragging_ && deltaTime > 0) {
        // Smoothed so one uneven frame does not fling the content.
        Vector2 frameVelocity = (position - previousContent_) / deltaTime;
        // A frame of 0.02 s takes over 20% of the difference; the cap stops frames longer than 0.1
        // s from overshooting the measured speed.
        velocity_ = velocity_ + (frameVelocity - velocity_) * std::min(1.0f, deltaTime * 10);
    } else if (!dragging_ && Inertia && deltaTime > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
        // The power makes the slowdown independent of frame rate: two steps of half a second keep
        // the same fraction as one of a second.
        velocity_ = velocity_ * std::pow(DecelerationRate, deltaTime);
        // Decay alone only approaches zero, so speeds under one unit per second are cut off.
        if (std::abs(velocity_.x) < 1) velocity_.x = 0;
        if (std::abs(velocity_.y) < 1) velocity_.y = 0;
        Vector2 target = position + velocity_ * deltaTime;
        MoveContentTo(target);
        Vector2 moved = content->AnchoredPosition();
        if (moved.x != target.x) velocity_.x = 0;  // stopped by the edge
        if (moved.y != target.y) velocity_.y = 0;
    } else if (!dragging_) {
        velocity_ = Vector2(0, 0);
    }
    // Stored in idle frames too, so the first frame of a drag is measured against a fresh
    // position.
    previousContent_ = content->AnchoredPosition();
}

Vector2 ScrollRect::NormalizedPosition() {
    if (!Content() || !Viewport()) return Vector2(0, 0);
    Rect view = Viewport()->GetRect();
    Rect content = ContentBounds();
    auto axis = [](float viewMin, float viewSize, float min, float size) {
        // Content that fits has no scroll range; answering 0 or 1 here also avoids dividing by
        // zero.
        if (size <= viewSize) return viewMin > min ? 1.0f : 0.0f;
        // With a view of 100 starting at 0 and content of 300 starting at -50, this is 50 / 200 =
        // 0.25.
        return (viewMin - min) / (size - viewSize);
    };
    return Vector2(axis(view.X, view.Width, content.X, content.Width),
                   axis(view.Y, view.Height, content.Y, content.Height));
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!Content() || !Viewport()) return;
    Rect view = Viewport()->GetRect();
    Rect content = ContentBounds();
    // The inverse of NormalizedPosition: 0.25 with the same sizes gives 0 - 0.25 * 200 = -50. The
    // result bypasses MoveContentTo, so neither the Horizontal switch nor the clamp applies.
    float wantedMin = view.X - value * (content.Width - view.Width);
    Vector2 position = Content()->AnchoredPosition();
    position.x += wantedMin - content.X;
    Content()->SetAnchoredPosition(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!Content() || !Viewport()) return;
    Rect view = Viewport()->GetRect();
    Rect content = ContentBounds();
    // A value of 1 lines up the top edges, and 0 the bottom edges.
    float wantedMin = view.Y - value * (content.Height - view.Height);
    Vector2 position = Content()->AnchoredPosition();
    position.y += wantedMin - content.Y;
    Content()->SetAnchoredPosition(position);
}

}  // namespace platform
