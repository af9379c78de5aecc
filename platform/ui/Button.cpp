/*
 * Routes clicks of button 0 and submits into Press, which invokes OnClick only while active,
 * enabled and interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button == 0) Press();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) OnClick.Invoke();
}

}  // namespace platform
