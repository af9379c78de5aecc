#include "core/sound/ButtonSoundEffect.h"

#include "core/define/Common.h"
#include "platform/res/ComponentRegistrar.h"
#include "platform/ui/Button.h"

namespace {

const platform::ComponentRegistrar<ButtonSoundEffect> kRegistrar("ButtonSoundEffect", [](auto& type) {
    type.Enum("type", &ButtonSoundEffect::type,
              {{"None", ButtonSoundEffect::ButtonType::None},
               {"Voice", ButtonSoundEffect::ButtonType::Voice},
               {"Shake", ButtonSoundEffect::ButtonType::Shake},
               {"ALL", ButtonSoundEffect::ButtonType::ALL}});
});

}  // namespace

void ButtonSoundEffect::Awake() {
    if (auto* button = GetNode()->GetComponent<platform::Button>())
        listener_ = button->OnClick.AddListener([this] { OnClick(); });
}

void ButtonSoundEffect::OnDestroy() {
    if (listener_ < 0) return;
    if (auto* button = GetNode()->GetComponent<platform::Button>()) button->OnClick.RemoveListener(listener_);
}

void ButtonSoundEffect::OnClick() {
    if (type == ButtonType::Voice || type == ButtonType::ALL) Common::PlaySoundEffect("Common:button");
}
