/*
 * Get hands out the listener a node already has, so assigning OnDown or OnUp replaces what an
 * earlier caller set there; events without a callback are ignored.
 */
#include "base/extensions/PointerEventListener.h"

#include "platform/scene/Node.h"

namespace ContainerCoreMain {

PointerEventListener& PointerEventListener::Get(platform::Node& node) {
    if (auto* existing = node.GetComponent<PointerEventListener>()) return *existing;
    return *node.AddComponent<PointerEventListener>();
}

void PointerEventListener::OnPointerDown(platform::PointerEventData& eventData) {
    if (OnDown) OnDown(*GetNode(), eventData);
}

void PointerEventListener::OnPointerUp(platform::PointerEventData& eventData) {
    if (OnUp) OnUp(*GetNode(), eventData);
}

}  // namespace ContainerCoreMain
