#pragma once
// The feel of a press: a button shrinks to Scale of its size while the finger is down on it and springs
// back when the finger lifts or slides off. It scales by a factor of whatever size the button has, so
// pulses and entrances on the same button keep working. Put it on the node that takes the click.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventHandlers.h"

class PressScale : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerExitHandler {
public:
    static constexpr float DefaultScale = 0.94f;

    float Scale = DefaultScale;
    /// What shrinks; the node itself when empty (a cell's invisible hit area shrinks the whole cell).
    platform::Handle<platform::Node> Target;

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;
    void OnDisable() override;

    bool IsPressed() const { return pressed_; }

private:
    platform::Node* Shrinking();
    void Release();

    bool pressed_ = false;
};
