/*
 * Clicks, submits and both setters end in Set, which updates the state, the check graphic, the
 * group and the listeners, in that order. Turning on calls the group, which calls SetIsOn(false)
 * on its other members; the chain ends there because switching off does not notify the group.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetIsOn(bool isOn) {
    Set(isOn, true);
}
void Toggle::SetIsOnWithoutNotify(bool isOn) {
    Set(isOn, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, so the toggle is never registered with two; a null group means
    // it just leaves.
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_ = graphic;
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button == 0) ClickToggle();
}

void Toggle::OnSubmit(BaseEventData& /*eventData*/) {
    ClickToggle();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(this);
}

void Toggle::ClickToggle() {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool isOn, bool notify) {
    if (isOn == isOn_) return;
    ToggleGroup* group = group_.Get();
    // The last one on in a group that needs one stays on.
    if (!isOn && group && !group->AllowSwitchOff && IsActiveAndEnabled()) return;
    isOn_ = isOn;
    if (Graphic* check = check_.Get()) check->SetEnabled(isOn);
    // Runs even without notify, and the toggles it switches off do invoke their own listeners.
    if (isOn && group) group->NotifyToggleOn(this);
    if (notify) OnValueChanged.Invoke(isOn);
}

Graphic* Toggle::CheckGraphic() const { return check_.Get(); }

}  // namespace platform
