#pragma once
// Gives the button on its node the click sound.
#include "platform/scene/Component.h"

class ButtonSoundEffect : public platform::Component {
public:
    enum class ButtonType { None = 0, Voice = 1, Shake = 2, ALL = 3 };

    ButtonType type = ButtonType::Voice;

    void Awake() override;
    void OnDestroy() override;
    /// The click: Voice and ALL play "Common:button"; the shake has no action.
    void OnClick();

private:
    int listener_ = -1;
};
