#pragma once
// A pressable control: a click (or submit while selected) calls OnClick's listeners when interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
};

}  // namespace platform
