#pragma once
// Keeps at most one toggle of its set on (exactly one, unless AllowSwitchOff).
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace platform {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    /// Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle);

    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace platform
