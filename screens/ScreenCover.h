#pragma once
// A backdrop that covers the whole screen although its window is fitted into the safe area (see
// SafeAreaFrame): the shade behind a pop-up, the home screen's tap-anywhere area.
#include "platform/scene/Component.h"
#include "screens/SafeAreaFrame.h"

#include <optional>

class ScreenCover : public platform::Component {
public:
    void Awake() override;
    void Update() override;

private:
    void Apply();
    std::optional<SafeAreaFrame::Outsets> applied_;
};
