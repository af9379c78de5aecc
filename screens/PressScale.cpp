/*
 * Multiplies the node's scale by Scale on a press and divides it out again on release, with
 * pressed_ pairing the two.
 */
#include "screens/PressScale.h"

#include "platform/scene/Node.h"

platform::Node* PressScale::Shrinking() {
    platform::Node* target = Target.Get();
    return target ? target : GetNode();
}

void PressScale::OnPointerDown(platform::PointerEventData& /*eventData*/) {
    // A zero Scale could not be divided out again in Release.
    if (pressed_ || Scale <= 0) return;
    pressed_ = true;
    platform::Node* node = Shrinking();
    node->SetLocalScale(node->LocalScale() * Scale);
}

void PressScale::OnPointerUp(platform::PointerEventData& /*eventData*/) {
    Release();
}

void PressScale::OnPointerExit(platform::PointerEventData& /*eventData*/) {
    Release();
}

void PressScale::OnDisable() {
    // A button hidden in the middle of a press must not come back shrunken.
    Release();
}

void PressScale::Release() {
    if (!pressed_) return;
    // With the flag cleared, a finger that slides off and then lifts does not enlarge the node
    // twice.
    pressed_ = false;
    platform::Node* node = Shrinking();
    node->SetLocalScale(node->LocalScale() / Scale);
}
