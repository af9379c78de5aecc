#pragma once
// A small base for scene objects: its destruction stops every playing sound effect (a level scene torn
// down leaves no effect behind); StartInit keeps the two first-run markers of the store.
#include "platform/scene/Component.h"

class PBase : public platform::Component {
public:
    /// Subclasses that override it call the base.
    void OnDestroy() override;

    /// "isFirstRunAfterInstall2" 1 (or absent) becomes 0; otherwise "isFirstRunAfterInstall" becomes 0.
    void StartInit();
};
