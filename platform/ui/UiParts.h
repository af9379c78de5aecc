#pragma once

#include <vector>

namespace platform {

class Canvas;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Node;
class RectMask2D;
class RectTransform;

/// The UI components layout and pointer hits look up on every node every frame, found once per change of
/// the node's component list: a cast per component per lookup was the largest cost of a headless frame.
struct UiParts {
    RectTransform* rect = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    std::vector<Graphic*> graphics;  // in component order
};

/// Each is the node's first component of its kind, as `GetComponent` finds it (enabled or not). The
/// reference stays valid until the node's components change or `PruneUiParts` runs.
const UiParts& PartsOf(const Node& node);

/// Forgets every node once the cache has grown large; called where no lookup is held (frame layout).
void PruneUiParts();

}  // namespace platform
