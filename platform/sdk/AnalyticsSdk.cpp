/*
 * Stands in for three services, analytics, attribution and social, by writing what they are told
 * to the shared event log. Analytics also keeps the settings data and a list of providers, and
 * hands each provider its part whichever comes first, registration or initialisation. Social keeps
 * its own separate state and finishes initialising in a posted callback, so its state changes only
 * after Init has returned. Attribution keeps no state at all.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct AnalyticsState {
    bool Initialized = false;
    nlohmann::json SettingsData = nlohmann::json::object();
    std::vector<AnalyticsSdk::SettingsProvider*> Providers;
};

// The state is built on first use, so a provider may register even while other static objects are
// still being constructed.
AnalyticsState& A() {
    static AnalyticsState state;
    return state;
}

// Looks the provider up by name in the stored settings. A missing entry leaves the provider
// untouched without a message; an entry of the wrong kind is logged and skipped.
void Apply(AnalyticsSdk::SettingsProvider& provider) {
    const nlohmann::json& data = A().SettingsData;
    auto found = data.find(std::string(provider.Name()));
    if (found == data.end()) return;
    if (!found->is_object()) {
        Log::Error("AnalyticsSdk: the settings of \"{}\" are not an object; defaults stay", provider.Name());
        return;
    }
    provider.ApplySettings(*found);
}

struct SocialState {
    bool Initialized = false;
    bool Succeeds = true;
};

SocialState& Social() {
    static SocialState state;
    return state;
}

}  // namespace

void AnalyticsSdk::Initialize(const nlohmann::json& settingsData) {
    AnalyticsState& a = A();
    // Anything but an object becomes an empty one, so Apply can search by key and simply finds
    // nothing.
    a.SettingsData = settingsData.is_object() ? settingsData : nlohmann::json::object();
    // Logged on the first call only; later calls still replace the settings and apply them to
    // every provider.
    if (!a.Initialized) EventLog::Write("analytics", "sdk_initialized", nullptr);
    a.Initialized = true;
    for (SettingsProvider* provider : a.Providers)
        Apply(*provider);
}

bool AnalyticsSdk::IsInitialized() {
    return A().Initialized;
}

void AnalyticsSdk::RegisterSettingsProvider(SettingsProvider* provider) {
    AnalyticsState& a = A();
    // Null and repeated pointers are dropped, so a provider is served once per Initialize.
    if (!provider || std::find(a.Providers.begin(), a.Providers.end(), provider) != a.Providers.end()) return;
    a.Providers.push_back(provider);
    if (a.Initialized) Apply(*provider);
}

// Providers are held as raw pointers and called on every Initialize, so one must be removed here
// before it is destroyed. An unknown pointer is ignored.
void AnalyticsSdk::UnregisterSettingsProvider(SettingsProvider* provider) {
    std::erase(A().Providers, provider);
}

void AnalyticsSdk::TrackEvent(std::string_view event, const nlohmann::json& fields) {
    EventLog::Write("analytics", event, fields);
}

void AnalyticsSdk::Reset() {
    A() = AnalyticsState();
}

void AttributionSdk::TrackEvent(std::string_view eventToken) {
    EventLog::Write("attribution", "event", {{"token", eventToken}});
}

void AttributionSdk::TrackAdRevenue(const AdRevenue& revenue) {
    EventLog::Write("attribution", "ad_revenue",
                    {{"source", revenue.Source},
                     {"revenue", revenue.Revenue},
                     {"currency", revenue.Currency},
                     {"network", revenue.Network},
                     {"ad_unit", revenue.AdUnit},
                     {"placement", revenue.Placement}});
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    // Like the real service, the answer comes on a later frame.
    Device::Post([onInitComplete = std::move(onInitComplete)] {
        // The outcome is read when the callback runs, so SetInitSucceeds still counts between Init
        // and that moment. onInitComplete runs on failure too; the caller has to ask
        // IsInitialized.
        Social().Initialized = Social().Succeeds;
        if (Social().Initialized) EventLog::Write("social", "sdk_initialized", nullptr);
        if (onInitComplete) onInitComplete();
    });
}

bool SocialSdk::IsInitialized() {
    return Social().Initialized;
}

void SocialSdk::ActivateApp() {
    if (!Social().Initialized) {
        Log::Warning("SocialSdk: ActivateApp before initialisation is ignored");
        return;
    }
    EventLog::Write("social", "activate_app", nullptr);
}

void SocialSdk::SetInitSucceeds(bool succeeds) {
    Social().Succeeds = succeeds;
}

void SocialSdk::Reset() {
    Social() = SocialState();
}

}  // namespace platform
