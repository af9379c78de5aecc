#pragma once
// Fades, disables or makes click-through a whole subtree of UI at once. Groups multiply up the hierarchy
// until one that ignores its parents.
#include "platform/scene/Component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    /// Product of the alphas of the enabled groups over node (node included).
    static float GroupAlpha(const Node* node);
    static bool AllowsInteraction(const Node* node);
    static bool AllowsRaycasts(const Node* node);
};

}  // namespace platform
