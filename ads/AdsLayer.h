#pragma once
// Puts the ads layer into the program: the services core calls through AdServices,
// the attribution sender of watched-video milestones, the driver's `ads.*` switches and the
// ad members of the driver's `state`.
class AdsLayer {
public:
    AdsLayer() = delete;
    /// Repeated calls do nothing.
    static void Install();
    /// The publisher's settings data the analytics service hands its providers.
    static constexpr const char* PublisherSettingsPath = "Settings/PublisherSettings";
};
