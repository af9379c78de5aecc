#pragma once
// Sizes its node's rectangle to the node's own layout sizes (LayoutUtility) along each axis it fits:
// a scroll view's content grows with its cells, a label's box with its text. Applied with the canvas
// layout, before the node's layout group places the children.
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    /// Sizes the rectangle along one axis now.
    void SetLayoutAlong(RectTransform::Axis axis);
};

}  // namespace platform
