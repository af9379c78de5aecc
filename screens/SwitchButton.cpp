/*
 * Keeps Ison, the on background and the knob in step. A click goes through Click, which reports
 * the change; code goes through SetIson, which does not. Both end in Switch, which draws the
 * state.
 */
#include "screens/SwitchButton.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

void SwitchButton::OnEnable() {
    if (bound_) return;
    bound_ = true;
    if (!init) Remember();
    Switch();
    for (platform::Component* clickable :
         {static_cast<platform::Component*>(dot.Get()), static_cast<platform::Component*>(openbg.Get()),
          static_cast<platform::Component*>(closebg.Get())}) {
        if (!clickable) continue;
        platform::Button* button = clickable->GetNode()->GetComponent<platform::Button>();
        if (!button) button = clickable->GetNode()->AddComponent<platform::Button>();
        button->OnClick.AddListener([this] { Click(); });
    }
}

void SwitchButton::Remember() {
    init = true;
    if (platform::RectTransform* knob = dot.Get()) dotPosition_ = knob->AnchoredPosition();
}

void SwitchButton::Click() {
    Ison = !Ison;
    // Ison already holds the new value here, but the knob and background are redrawn only after
    // the callback returns.
    if (OnChange) OnChange(Ison);
    Switch();
}

void SwitchButton::Switch() {
    if (platform::Button* on = openbg.Get()) on->GetNode()->SetActive(Ison);
    if (platform::RectTransform* knob = dot.Get())
        knob->SetAnchoredPosition({Ison ? openPos : closePos, dotPosition_.y});
}

void SwitchButton::SetIson(bool value) {
    // May run before the first enable, so the knob's authored y is recorded before Switch uses it.
    if (!init) Remember();
    Ison = value;
    Switch();
}
