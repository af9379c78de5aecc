#pragma once
// The publisher's analytics service: game, level, ad and interface events, and a settings system that
// hands each registered provider its part of the publisher's settings data. Events go to the EventLog
// under "analytics".
//
// Main thread only.
#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace platform {

class AnalyticsSdk {
public:
    AnalyticsSdk() = delete;

    /// A part of the publisher's settings, found by Name in the settings data.
    class SettingsProvider {
    public:
        virtual ~SettingsProvider() = default;
        virtual std::string_view Name() const = 0;
        virtual nlohmann::json GetSettings() = 0;
        virtual void ApplySettings(const nlohmann::json& newSettings) = 0;
    };

    /// Starts the core; settingsData maps provider names to their settings objects. Repeated calls only
    /// apply the settings again.
    static void Initialize(const nlohmann::json& settingsData);
    static bool IsInitialized();
    /// The provider is held until removed; a registered provider gets its settings at Initialize (or at
    /// once when that already happened).
    static void RegisterSettingsProvider(SettingsProvider* provider);
    static void UnregisterSettingsProvider(SettingsProvider* provider);

    /// One event with its fields (an object; null for none).
    static void TrackEvent(std::string_view event, const nlohmann::json& fields = nullptr);

    /// Forgets the core and every provider (tests).
    static void Reset();
};

/// The attribution service: custom events by token and ad-revenue records, logged under "attribution".
class AttributionSdk {
public:
    AttributionSdk() = delete;

    struct AdRevenue {
        std::string_view Source;
        double Revenue = 0;
        std::string_view Currency;
        std::string_view Network;
        std::string_view AdUnit;
        std::string_view Placement;
    };

    static void TrackEvent(std::string_view eventToken);
    static void TrackAdRevenue(const AdRevenue& revenue);
};

/// The social service: initialised with a completion callback (called on a later frame), app activation
/// events, logged under "social".
class SocialSdk {
public:
    SocialSdk() = delete;

    static void Init(std::function<void()> onInitComplete);
    static bool IsInitialized();
    static void ActivateApp();
    /// Test switch: whether initialisation succeeds (default true).
    static void SetInitSucceeds(bool succeeds);
    static void Reset();
};

}  // namespace platform
