/*
 * Keeps a control's pressed, hovered and selected flags and colours its graphic to match. Each
 * event handler changes one flag and then has the tint worked out afresh from all of them, so the
 * order in which events arrive needs no special handling. The flags are recorded even while the
 * control is disabled, which lets the right state show once it is enabled again.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(GetNode());
}

Graphic* Selectable::TargetGraphic() const {
    // The fallback is looked up on each call and not stored.
    if (Graphic* graphic = targetGraphic_.Get()) return graphic;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    ApplyTint();
}

// The order of the tests is the priority: a control both pressed and hovered reports Pressed, and
// a disabled one reports Disabled whatever its flags say.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    selected_ = true;
    ApplyTint();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    selected_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = UseColorTint ? TargetGraphic() : nullptr;
    if (!graphic) return;
    Color tint = Colors.NormalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            tint = Colors.NormalColor;
            break;
        case SelectionState::Highlighted:
            tint = Colors.HighlightedColor;
            break;
        case SelectionState::Pressed:
            tint = Colors.PressedColor;
            break;
        case SelectionState::Selected:
            tint = Colors.SelectedColor;
            break;
        case SelectionState::Disabled:
            tint = Colors.DisabledColor;
            break;
    }
    float m = Colors.ColorMultiplier;
    // Alpha is scaled along with the colour and nothing is clamped here: a multiplier of 2 turns
    // the default disabled alpha of 0.5 into 1.
    graphic->Tint = Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m);
}

}  // namespace platform
