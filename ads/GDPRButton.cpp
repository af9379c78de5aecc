/*
 * Wires the button on its node, once, to open the ad network's consent flow and log the outcome.
 */
#include "ads/GDPRButton.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void GDPRButton::OnEnable() {
    if (wired_) return;
    // Set before the lookup, so enabling again neither adds a second listener nor repeats the
    // error about a missing button.
    wired_ = true;
    img = GetNode()->GetComponent<platform::Image>();
    auto* button = GetNode()->GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Error("GDPRButton: \"{}\" has no button", GetNode()->Name());
        return;
    }
    // Captures nothing, so the listener does not depend on this component's lifetime.
    button->OnClick.AddListener([] {
        platform::AdNetwork::ShowConsentFlow([](const std::optional<platform::AdNetwork::ErrorInfo>& error) {
            if (!error)
                platform::Log::Info("Max Consent Showing");
            else
                platform::Log::Info("{} ERROR CODE: {}", error->Message, error->Code);
        });
    });
}
