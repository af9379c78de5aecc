/*
 * Tells the registries which windows and components exist and which of their fields can be set by
 * name. It is one straight pass behind a run-once flag: windows first, then list cells, then
 * widgets, most of these with a callback that binds names to members. The strings are the contract
 * with the layouts: a renamed member needs only its pointer changed here, whereas a renamed string
 * no longer matches the layouts that use it.
 */
#include "screens/ScreenComponents.h"

#include "core/ui/WindowRegistrar.h"
#include "platform/res/ComponentRegistrar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/ChangeSceneView.h"
#include "screens/CoinView.h"
#include "screens/EntranceAnimation.h"
#include "screens/FailedView.h"
#include "screens/GameView.h"
#include "screens/GuideView.h"
#include "screens/LevelTipItem.h"
#include "screens/PetItem.h"
#include "screens/PressScale.h"
#include "screens/PreviewIcon.h"
#include "screens/SafeAreaFrame.h"
#include "screens/ScreenCover.h"
#include "screens/SettingView.h"
#include "screens/ShopView.h"
#include "screens/SkinItem.h"
#include "screens/SkinRewardView.h"
#include "screens/SuccessView.h"
#include "screens/SwingAnimation.h"
#include "screens/SwitchButton.h"
#include "screens/TapView.h"

#include <string>

void ScreenComponents::Register() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so the registrations below run once per process.
    registered = true;
    // Windows pass no name here, unlike the components below; a new window needs its header
    // included above and a line in this group.
    RegisterWindow<TapView>();
    RegisterWindow<GameView>();
    RegisterWindow<CoinView>();
    RegisterWindow<SuccessView>();
    RegisterWindow<FailedView>();
    RegisterWindow<ShopView>();
    RegisterWindow<SkinRewardView>();
    RegisterWindow<ChangeSceneView>();
    RegisterWindow<SettingView>();
    RegisterWindow<GuideView>();
    // ItemName is a string_view, hence the explicit conversion to std::string.
    platform::ComponentRegistrar<LevelTipItem>(std::string(LevelTipItem::ItemName));
    platform::ComponentRegistrar<SkinItem>("SkinItem");
    // Repeats the text that PetItem::ItemName returns; that method is protected and needs an
    // object, so it cannot be called here.
    platform::ComponentRegistrar<PetItem>("PetItem");
    platform::ComponentRegistrar<EntranceAnimation>("EntranceAnimation", [](auto& type) {
        type.Field("Offset", &EntranceAnimation::Offset)
            .Field("FromScale", &EntranceAnimation::FromScale)
            .Field("Duration", &EntranceAnimation::Duration)
            .Field("Delay", &EntranceAnimation::Delay);
    });
    platform::ComponentRegistrar<SwingAnimation>("SwingAnimation", [](auto& type) {
        // The modes are tied to names rather than numbers, so the enumerators can be reordered
        // without touching a layout; a new mode needs a pair here before it can be named.
        type.Enum("Mode", &SwingAnimation::Mode,
                  {{"Position", SwingAnimation::SwingMode::Position},
                   {"Height", SwingAnimation::SwingMode::Height},
                   {"Rotation", SwingAnimation::SwingMode::Rotation},
                   {"Scale", SwingAnimation::SwingMode::Scale}})
            .Field("Amplitude", &SwingAnimation::Amplitude)
            .Field("Period", &SwingAnimation::Period)
            .Field("Phase", &SwingAnimation::Phase)
            .Field("PlayOnAwake", &SwingAnimation::PlayOnAwake);
    });
    platform::ComponentRegistrar<PreviewIcon>("PreviewIcon", [](auto& type) {
        // PreviewIcon::Awake picks its events by Kind, so the value has to be in place before that
        // runs.
        type.Enum("Kind", &PreviewIcon::Kind,
                  {{"Boy", PreviewIcon::PreviewKind::Boy},
                   {"Girl", PreviewIcon::PreviewKind::Girl},
                   {"Pet", PreviewIcon::PreviewKind::Pet}})
            .Field("Model", &PreviewIcon::Model)
            .Field("Icon", &PreviewIcon::Icon);
    });
    // Only the settings are exposed; the measured and applied state stays private to the
    // component.
    platform::ComponentRegistrar<SafeAreaFrame>("SafeAreaFrame", [](auto& type) {
        type.Field("DesignWidth", &SafeAreaFrame::DesignWidth)
            .Field("DesignHeight", &SafeAreaFrame::DesignHeight)
            .Field("ReserveBanner", &SafeAreaFrame::ReserveBanner);
    });
    platform::ComponentRegistrar<ScreenCover>("ScreenCover");
    platform::ComponentRegistrar<PressScale>("PressScale", [](auto& type) {
        // A Scale of 0 or less switches the effect off, since OnPointerDown then returns early.
        type.Field("Scale", &PressScale::Scale).Field("Target", &PressScale::Target);
    });
    platform::ComponentRegistrar<SwitchButton>("SwitchButton", [](auto& type) {
        // The strings follow the members' own spelling, so Ison and openbg have to be written
        // exactly like this.
        type.Field("openbg", &SwitchButton::openbg)
            .Field("closebg", &SwitchButton::closebg)
            .Field("dot", &SwitchButton::dot)
            .Field("Ison", &SwitchButton::Ison);
    });
}
