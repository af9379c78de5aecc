#pragma once
// The rectangle of a UI node inside its parent's rectangle: anchors (fractions of the parent's rectangle),
// pivot (fraction of its own), anchored position (pivot relative to the anchor point) and size delta (size
// beyond the anchors' span). The node's local position follows from these; its local scale and rotation
// are the node's own. Sibling order is draw order: later siblings are drawn on top.
//
// Layout is applied to the node's local position whenever a value here is set or read, and for every
// canvas once per frame (Canvas::ForceUpdateCanvases), where a rectangle whose values, node transform and
// parent rectangle are as they were is left alone. Moving the node by other means (a tween, a world
// position) is taken over as a new anchored position at the next layout.
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition();
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    /// Keeps the anchored position (so the rectangle moves around its pivot).
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetAnchoredPosition(Vector2 position);
    /// Sets the size along an axis whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// In the node's local space: origin at the pivot.
    Rect GetRect() const;
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners();

    /// The RectTransform of the parent node, or null.
    RectTransform* ParentRect() const;
    /// The canvas this rectangle is drawn in (nearest enabled canvas up the chain), or null.
    Canvas* GetCanvas() const;

    /// Applies layout to this node and its ancestors now.
    void ForceUpdate();
    /// Changes whenever the rectangle's size or pivot may have changed (children lay out again then).
    std::uint64_t RectVersion() const { return rectVersion_; }

private:
    friend class Canvas;

    Vector2 AnchorReference() const;
    /// Brings the node's local position in line with the layout (one node, ancestors assumed current).
    void Sync();
    void Write();
    /// The rectangle its anchors refer to has changed since the last write.
    bool ReferenceChanged() const;
    void Changed(bool sizeOrPivot);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchored_{0, 0};
    // The layout last written to the node, to tell our writes from moves made by others.
    std::optional<Vector2> written_;
    Vector2 writtenReference_{0, 0};
    const Node* writtenParent_ = nullptr;
    // What the last write saw, so an unchanged rectangle is not laid out again.
    bool changed_ = true;
    std::uint64_t writtenTransform_ = 0;
    std::uint64_t writtenParentRect_ = 0;
    std::uint64_t rectVersion_ = 1;
    Vector2 rootSize_{-1, -1};
};

}  // namespace platform
