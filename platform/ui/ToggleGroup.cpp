/*
 * Holds handles to its toggles and switches them through Toggle::SetIsOn, raising AllowSwitchOff
 * meanwhile because Toggle::Set otherwise refuses to turn an active toggle off. Toggles join and
 * leave through Toggle::SetGroup and Toggle::OnDestroy.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform {

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& handle : toggles_)
        if (Toggle* toggle = handle.Get(); toggle && toggle->IsOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    bool allow = AllowSwitchOff;
    AllowSwitchOff = true;
    for (Toggle* toggle : ActiveToggles())
        toggle->SetIsOn(false);
    AllowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle* toggle) {
    Handle<Toggle> handle(toggle);
    if (std::find(toggles_.begin(), toggles_.end(), handle) == toggles_.end()) toggles_.push_back(handle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(toggles_, Handle<Toggle>(toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    bool allow = AllowSwitchOff;
    AllowSwitchOff = true;  // turning the others off is always allowed here
    // Walks a copy, since a listener run by SetIsOn may move a toggle to another group and so
    // change toggles_ during the loop.
    for (const auto& handle : std::vector<Handle<Toggle>>(toggles_))
        if (Toggle* other = handle.Get(); other && other != toggle) other->SetIsOn(false);
    AllowSwitchOff = allow;
}

}  // namespace platform
