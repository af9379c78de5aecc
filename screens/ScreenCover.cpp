/*
 * Stretches the node over its parent frame and enlarges it by the frame's outsets, checking every
 * frame but doing the layout only when the outsets change.
 */
#include "screens/ScreenCover.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

void ScreenCover::Awake() {
    Apply();
}

void ScreenCover::Update() {
    Apply();
}

void ScreenCover::Apply() {
    platform::Node* parent = GetNode()->Parent();
    auto* frame = parent ? parent->GetComponent<SafeAreaFrame>() : nullptr;
    auto* rect = GetNode()->GetComponent<platform::RectTransform>();
    // Works only on a direct child of the frame's node.
    if (!frame || !rect) return;
    const SafeAreaFrame::Outsets out = frame->ScreenOutsets();
    // applied_ starts empty, so the first call does the layout even for zero outsets.
    if (applied_ == out) return;
    applied_ = out;
    // The parent's rectangle grown by the outsets on every side.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    const platform::Vector2 size(out.Left + out.Right, out.Bottom + out.Top);
    const platform::Vector2 pivot = rect->Pivot();
    rect->SetSizeDelta(size);
    // With Left 10, Right 30 and pivot 0.5, the width grows by 40 and x is -10 + 20 = 10, so the
    // edges land 10 and 30 outside the frame.
    rect->SetAnchoredPosition({-out.Left + size.x * pivot.x, -out.Bottom + size.y * pivot.y});
}
