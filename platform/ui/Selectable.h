#pragma once
// The base of controls the player presses (buttons, toggles, drop-downs): interactable or not (also
// switched off by canvas groups), and a colour tint of its target graphic for its state.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color NormalColor{1, 1, 1, 1};
        Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color PressedColor{0.784f, 0.784f, 0.784f, 1};
        Color SelectedColor{0.96f, 0.96f, 0.96f, 1};
        Color DisabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float ColorMultiplier = 1;
    };

    bool UseColorTint = true;
    ColorBlock Colors;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable itself and allowed by every canvas group over it.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    /// Defaults to the graphic on the same node.
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const;

    void Awake() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    /// Re-applies the tint for the current state.
    void ApplyTint();

private:
    Handle<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
};

}  // namespace platform
