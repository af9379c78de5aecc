#include "platform/ui/CanvasGroup.h"

#include "platform/scene/Node.h"

namespace platform {
namespace {

// Visits the enabled groups from node upward, stopping after one that ignores its parents or when the
// visitor answers false.
template <class Visit>
void ForEachGroup(const Node* node, Visit visit) {
    for (; node; node = node->Parent()) {
        for (CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!visit(*group) || group->IgnoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const Node* node) {
    float alpha = 1;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        alpha *= group.Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Node* node) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& group) { return allowed = group.Interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Node* node) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& group) { return allowed = group.BlocksRaycasts; });
    return allowed;
}

}  // namespace platform
