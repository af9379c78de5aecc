#pragma once
// Overrides the sizes a layout group or a content-size fitter reads from a node: any value of 0 or more
// replaces what the node's text, image or group would report; a node that ignores layout is left where
// it is by its parent's group.
#include "platform/scene/Component.h"

namespace platform {

class LayoutElement : public Component {
public:
    bool IgnoreLayout = false;
    float MinWidth = -1;
    float MinHeight = -1;
    float PreferredWidth = -1;
    float PreferredHeight = -1;
    float FlexibleWidth = -1;
    float FlexibleHeight = -1;
};

}  // namespace platform
