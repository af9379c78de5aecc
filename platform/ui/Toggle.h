#pragma once
// An on/off control. A click flips it; in a group, turning one on turns the others off, and one cannot
// be turned off by a click unless the group allows all off. The check graphic shows the state.
#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    /// Notifies OnValueChanged (and the group) when the state changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    /// Shown while on (enabled / disabled with the state).
    void SetCheckGraphic(Graphic* graphic);
    Graphic* CheckGraphic() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool isOn, bool notify);
    void ClickToggle();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> check_;
};

}  // namespace platform
