#pragma once
// A two-state switch: its on background shows while on, and its knob slides to x 31 (on) or -2 (off).
// Clicking the knob or either background flips it and tells OnChange; SetIson sets it from code quietly.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <functional>

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

class SwitchButton : public platform::Component {
public:
    static constexpr float openPos = 31;
    static constexpr float closePos = -2;

    std::function<void(bool)> OnChange;
    platform::Handle<platform::Button> openbg;
    platform::Handle<platform::Button> closebg;
    platform::Handle<platform::RectTransform> dot;
    bool Ison = true;

    void OnEnable() override;
    void Click();
    void SetIson(bool value);

private:
    void Remember();
    void Switch();

    platform::Vector2 dotPosition_;
    bool init = false;
    bool bound_ = false;  // the clicks are bound on the first enable only
};
