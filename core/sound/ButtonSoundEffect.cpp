/*
 * Connects the component to the click event of the button on its own node from Awake to OnDestroy,
 * with listener_ as the token that OnDestroy needs to undo what Awake did.
 */
#include "core/sound/ButtonSoundEffect.h"

#include "core/define/Common.h"
#include "platform/ui/Button.h"

void ButtonSoundEffect::Awake() {
    if (auto* button = GetNode()->GetComponent<platform::Button>())
        listener_ = button->OnClick.AddListener([this] { OnClick(); });
}

void ButtonSoundEffect::OnDestroy() {
    // Still -1 when Awake found no button. Otherwise the listener has to go, because its lambda
    // holds this component's pointer.
    if (listener_ < 0) return;
    if (auto* button = GetNode()->GetComponent<platform::Button>()) button->OnClick.RemoveListener(listener_);
}

void ButtonSoundEffect::OnClick() {
    if (type == ButtonType::Voice || type == ButtonType::ALL) Common::PlaySoundEffect("Common:button");
}
