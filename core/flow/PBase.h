#pragma once
// A small base for scene objects. StartInit keeps the two first-run markers of the store; the sound
// engine's stop of every playing effect joins its destruction when the sound engine exists.
#include "platform/scene/Component.h"

class PBase : public platform::Component {
public:
    /// "isFirstRunAfterInstall2" 1 (or absent) becomes 0; otherwise "isFirstRunAfterInstall" becomes 0.
    void StartInit();
};
