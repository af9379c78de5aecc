/*
 * Helpers that switch on an item's optional parts, its container and its animation, and do nothing
 * when the part is absent.
 */
#include "gears/ItemBaseController.h"

#include "platform/anim/Animation.h"
#include "platform/scene/Node.h"

void ItemBaseController::SetContainNodeVisible(bool v) {
    if (platform::Node* node = ContainNode.Get()) node->SetActive(v);
}

void ItemBaseController::SetRotation() {
    if (auto* animation = GetComponent<platform::Animation>()) animation->SetEnabled(true);
}
