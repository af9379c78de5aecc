/*
 * Keeps a node's local position in step with its anchors, pivot, size delta and anchored position.
 * A setter first calls Sync to take over any outside move, then stores its value, marks it with
 * Changed and lets Write place the node. Write also records what it saw, and Sync compares against
 * that record to tell outside moves and parent changes from its own work. A root canvas bypasses
 * this, as Canvas places and sizes it. Sync handles one node and counts on current ancestors,
 * which ForceUpdate provides by working from the top down.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

#include <vector>

namespace platform {
namespace {

bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
Vector2 Times(Vector2 a, Vector2 b) {
    return Vector2(a.x * b.x, a.y * b.y);
}

}  // namespace

Vector2 RectTransform::AnchoredPosition() {
    Sync();
    return anchored_;
}

void RectTransform::Changed(bool sizeOrPivot) {
    changed_ = true;
    // Children compare this version with the one they last saw. A change of position alone leaves
    // it, because children keep their local positions when the parent merely moves.
    if (sizeOrPivot) ++rectVersion_;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    // Must come before the new value is stored: otherwise Write would put the node back at the old
    // anchored position and an outside move would be lost.
    Sync();
    if (Same(anchor, anchorMin_)) return;
    anchorMin_ = anchor;
    Changed(true);
    Write();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Sync();
    if (Same(anchor, anchorMax_)) return;
    anchorMax_ = anchor;
    Changed(true);
    Write();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Sync();
    if (Same(pivot, pivot_)) return;
    pivot_ = pivot;
    Changed(true);
    Write();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    Sync();
    if (Same(sizeDelta, sizeDelta_)) return;
    sizeDelta_ = sizeDelta;
    Changed(true);
    Write();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    if (Same(position, anchored_)) return;
    anchored_ = position;
    Changed(false);
    Write();
}

// Solves GetRect's formula for the size delta: in a parent 400 wide with anchors 0.25 and 0.75 the
// span is 200, so a size of 250 needs a delta of 50. Without a parent rectangle the delta is the
// size itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2(0, 0);
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

// Nothing is cached: the call recurses through the parent rectangles until it meets a root canvas
// or a node without a parent rectangle.
Rect RectTransform::GetRect() const {
    Vector2 size = sizeDelta_;
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        size = canvas->CanvasSize();
    } else if (RectTransform* parent = ParentRect()) {
        size = Times(anchorMax_ - anchorMin_, parent->GetRect().Size()) + sizeDelta_;
    }
    // The pivot is the origin, so a size of 100 by 40 with pivot (0.5, 0) starts at (-50, 0).
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // The matrix depends on the ancestors' positions too, so the whole chain is laid out before it
    // is read.
    ForceUpdate();
    Rect rect = GetRect();
    const Matrix4x4& toWorld = GetNode()->LocalToWorldMatrix();
    return {toWorld.MultiplyPoint3x4(Vector3(rect.XMin(), rect.YMin(), 0)),
            toWorld.MultiplyPoint3x4(Vector3(rect.XMin(), rect.YMax(), 0)),
            toWorld.MultiplyPoint3x4(Vector3(rect.XMax(), rect.YMax(), 0)),
            toWorld.MultiplyPoint3x4(Vector3(rect.XMax(), rect.YMin(), 0))};
}

RectTransform* RectTransform::ParentRect() const {
    Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
    // Looks at the direct parent alone; a parent without a RectTransform ends the chain that
    // ForceUpdate follows.
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    for (Node* node = GetNode(); node; node = node->Parent())
        if (Canvas* canvas = node->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
    return nullptr;
}

void RectTransform::ForceUpdate() {
    std::vector<RectTransform*> chain;
    for (RectTransform* rect = this; rect; rect = rect->ParentRect())
        chain.push_back(rect);
    // Runs parents first, because Sync reads the parent's rectangle and version.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

// The point in the parent's space where an anchored position of zero puts the pivot. A parent 400
// wide with pivot 0.5 spans -200..200; anchors 0 and 1 with an own pivot of 0.25 give -200 + 100 =
// -100.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return Vector2(0, 0);
    Rect parentRect = parent->GetRect();
    Vector2 low = parentRect.Min() + Times(anchorMin_, parentRect.Size());
    Vector2 high = parentRect.Min() + Times(anchorMax_, parentRect.Size());
    return low + Times(high - low, pivot_);
}

bool RectTransform::ReferenceChanged() const {
    const Node* node = GetNode();
    // The parent is compared before versions, since two parents may hold the same number.
    if (node->Parent() != writtenParent_) return true;
    RectTransform* parent = ParentRect();
    // Versions start at 1, so 0 for a missing rectangle also reveals a parent that gained or lost
    // one.
    return (parent ? parent->rectVersion_ : 0) != writtenParentRect_;
}

void RectTransform::Sync() {
    Node* node = GetNode();
    if (!node) return;
    if (Canvas* canvas = node->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        canvas->PlaceRoot();
        // The version rises when the size differs, not on each pass, which spares the children
        // needless layout.
        if (Vector2 size = canvas->CanvasSize(); !Same(size, rootSize_)) {
            rootSize_ = size;
            ++rectVersion_;
        }
        return;
    }
    bool referenceChanged = ReferenceChanged();
    if (!changed_ && !referenceChanged && node->TransformVersion() == writtenTransform_) return;
    // A stretched rectangle changes size with its parent's.
    if (referenceChanged && !Same(anchorMin_, anchorMax_)) ++rectVersion_;
    Vector3 local = node->LocalPosition();
    Vector2 localXY(local.x, local.y);
    // Nothing counts as a move before the first Write. Example: reference 100 and anchored 20
    // wrote 120; a tween to 150 makes anchored 50, measured from the old reference even if the
    // parent has since been resized.
    if (written_ && !Same(localXY, *written_)) {
        // Moved by someone else: in the layout it was moved in, or relative to the new parent when it was
        // re-parented keeping its world position.
        anchored_ = localXY - (node->Parent() == writtenParent_ ? writtenReference_ : AnchorReference());
    }
    Write();
}

void RectTransform::Write() {
    Node* node = GetNode();
    if (!node) return;
    if (Canvas* canvas = node->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        canvas->PlaceRoot();
        return;
    }
    writtenReference_ = AnchorReference();
    writtenParent_ = node->Parent();
    RectTransform* parent = ParentRect();
    writtenParentRect_ = parent ? parent->rectVersion_ : 0;
    Vector2 position = writtenReference_ + anchored_;
    written_ = position;
    Vector3 local = node->LocalPosition();
    // Only x and y belong to the layout; the node keeps its own z.
    if (!Same(Vector2(local.x, local.y), position))
        node->SetLocalPosition(Vector3(position.x, position.y, local.z));
    // Read after the position is set, or the next Sync would mistake this write for an outside
    // change.
    writtenTransform_ = node->TransformVersion();
    changed_ = false;
}

}  // namespace platform
