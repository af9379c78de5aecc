#pragma once
// A scroll view: dragging moves its content rectangle inside the viewport along the allowed axes, kept
// so the content covers the viewport (clamped movement); with inertia the content keeps moving after
// release and slows down. The normalized position is 0 at the left / bottom end and 1 at the right / top.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementKind { Unrestricted, Clamped };

    bool Horizontal = true;
    bool Vertical = true;
    MovementKind MovementType = MovementKind::Clamped;
    bool Inertia = true;
    /// Fraction of the speed kept after one second.
    float DecelerationRate = 0.135f;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    /// Defaults to the scroll view's own rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0, 0); }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    /// The content's rectangle in the viewport's local space.
    Rect ContentBounds();
    /// How far the content must move to cover the viewport after moving by delta.
    Vector2 ClampOffset(Vector2 delta);
    void MoveContentTo(Vector2 anchoredPosition);
    bool PointerInViewport(const PointerEventData& eventData, Vector2& outLocal);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Vector2 velocity_{0, 0};
    Vector2 dragStartPointer_{0, 0};
    Vector2 dragStartContent_{0, 0};
    Vector2 previousContent_{0, 0};
    bool dragging_ = false;
};

}  // namespace platform
