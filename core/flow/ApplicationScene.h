#pragma once
// The first scene's component: configures the app, initialises every service once, in a fixed order,
// and opens the loading screen, which then loads the first level scene. Each step is logged as
// "ApplicationScene: <step>" so a start-up can be followed in the log.
#include "platform/scene/Component.h"

class ApplicationScene : public platform::Component {
public:
    void Awake() override;
    /// Losing focus reports the end of play; regaining it does nothing.
    void OnApplicationFocus(bool hasFocus) override;

    /// Chinese for simplified Chinese and Chinese systems; any other system language as it is.
    static void ChooseDisplayLanguage();
};
