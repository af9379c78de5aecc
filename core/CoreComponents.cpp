/*
 * Makes the core windows and components known to the resource registry under fixed names, together
 * with the fields that data may set. Register runs the registrations once, and a template covers
 * the windows that share the same pattern.
 */
#include "core/CoreComponents.h"

#include "core/flow/ApplicationScene.h"
#include "core/flow/GameLogic.h"
#include "core/sound/ButtonSoundEffect.h"
#include "core/ui/FadeView.h"
#include "core/ui/LoadingView.h"
#include "core/ui/MessageBox.h"
#include "platform/res/ComponentRegistrar.h"

#include <string>

namespace {
// View must offer a static ViewName and an IsForever member.
template <class View>
void RegisterWindow() {
    platform::ComponentRegistrar<View>(std::string(View::ViewName),
                                       [](auto& type) { type.Field("IsForever", &View::IsForever); });
}
}  // namespace

void CoreComponents::Register() {
    static bool registered = false;
    if (registered) return;
    // Later calls return early, so no name is registered twice.
    registered = true;
    RegisterWindow<FadeView>();
    RegisterWindow<LoadingView>();
    // Registered by name alone, without the IsForever field.
    platform::ComponentRegistrar<MessageBox>(std::string(MessageBox::ViewName));
    platform::ComponentRegistrar<GameLogic>("GameLogic");
    platform::ComponentRegistrar<ApplicationScene>("ApplicationScene");
    platform::ComponentRegistrar<ButtonSoundEffect>("ButtonSoundEffect", [](auto& type) {
        // These texts are the spellings accepted for the enum, so renaming one breaks data that
        // uses it.
        type.Enum("type", &ButtonSoundEffect::type,
                  {{"None", ButtonSoundEffect::ButtonType::None},
                   {"Voice", ButtonSoundEffect::ButtonType::Voice},
                   {"Shake", ButtonSoundEffect::ButtonType::Shake},
                   {"ALL", ButtonSoundEffect::ButtonType::ALL}});
    });
}
