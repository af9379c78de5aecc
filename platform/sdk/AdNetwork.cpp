/*
 * Simulates an ad network on its own clock, with one shared state behind static calls. Requests
 * change that state and queue their outcome as timed notices; Update, run in the engine's input
 * phase once Initialize has installed it, advances the clock, counts down a rewarded video and
 * fires what has fallen due. A full-screen unit goes from loading to ready to shown, and showing
 * uses it up, so it must be loaded again. The single banner appears once it is both wanted and
 * loaded, in either order. Loads fail until initialisation has succeeded.
 */
#include "platform/sdk/AdNetwork.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

namespace platform {

namespace {

constexpr std::array<const char*, 3> kNetworks{"SimNet Video", "SimNet Display", "SimNet Bidding"};

// Loading and Ready are never both true: Load sets the first and clears the second, and FinishLoad
// clears Loading before it may set Ready.
struct Unit {
    AdNetwork::Format Kind = AdNetwork::Format::Banner;
    bool Loading = false;
    bool Ready = false;
    std::string Network;
};

// Due is a moment on State::Clock, not a delay. Order settles ties, so of two notices posted
// without delay in one frame the earlier one fires first.
struct Notice {
    double Due = 0;
    std::uint64_t Order = 0;
    std::function<void()> Fire;
};

// RewardAfterHidden is decided when the ad is shown and picks who sends an earned reward: Tick
// when false, CloseFullScreenAd when true. That keeps it to one reward per video.
struct Showing {
    AdNetwork::Format Kind = AdNetwork::Format::Interstitial;
    std::string UnitId;
    AdNetwork::AdInfo Info;
    double SecondsLeft = 0;
    bool RewardEarned = false;
    bool RewardAfterHidden = false;
};

// Wanted records the caller's wish, Loaded that an ad has arrived, and Drawn that the overlay was
// told to show it. Keeping them apart lets a show request come before its load has finished.
struct Banner {
    std::string UnitId;
    bool AtBottom = true;
    bool Wanted = false;
    bool Loaded = false;
    bool Drawn = false;
};

struct State {
    AdNetwork::Simulation Settings;
    std::mt19937_64 Random{1};
    std::array<AdNetwork::Events, 3> Events;
    UiEvent<const AdNetwork::Configuration&> Initialized;
    bool Started = false;
    bool InitializedFlag = false;
    // Zero means Update is not installed in the frame loop.
    int SystemId = 0;
    double Clock = 0;
    std::uint64_t NextOrder = 0;
    std::vector<Notice> Notices;
    std::map<std::string, Unit, std::less<>> Units;
    std::optional<Showing> FullScreen;
    Banner TheBanner;
    bool ConsentShown = false;
};

State& S() {
    static State state;
    return state;
}

// The enum value is the array index, so the Events array in State must grow with any format added
// to the enum.
AdNetwork::Events& EventsOf(AdNetwork::Format format) {
    return S().Events[static_cast<std::size_t>(format)];
}

// Notices fire in due order, ties in the order they were sent; never inside the call that sent them.
void Post(double delay, std::function<void()> fire) {
    State& s = S();
    s.Notices.push_back({s.Clock + std::max(0.0, delay), s.NextOrder++, std::move(fire)});
}

// Rates at or beyond 0 and 1 are settled without drawing a number, so they do not shift the seeded
// sequence that the other random choices use.
bool Roll(double rate) {
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    return std::uniform_real_distribution<double>(0, 1)(S().Random) < rate;
}

double Between(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(S().Random);
}

AdNetwork::AdInfo InfoOf(const std::string& unitId, const Unit& unit, const std::string& placement = "") {
    return {unitId, unit.Network, placement, S().Settings.RevenuePerImpression};
}

// Runs as a notice when the load latency is over. Connection and fill rate are judged here, so a
// change made while the load was pending still counts.
void FinishLoad(const std::string& unitId) {
    State& s = S();
    auto found = s.Units.find(unitId);
    if (found == s.Units.end()) return;
    Unit& unit = found->second;
    // Cleared before any listener runs; otherwise a listener that retries from LoadFailed would be
    // turned away by Load as still loading.
    unit.Loading = false;
    AdNetwork::Events& events = EventsOf(unit.Kind);
    if (Device::InternetReachability() == NetworkReachability::NotReachable) {
        events.LoadFailed.Invoke(unitId, {AdNetwork::NoNetwork, "No network connection"});
        return;
    }
    if (!Roll(s.Settings.FillRate)) {
        events.LoadFailed.Invoke(unitId, {AdNetwork::NoFill, "No fill"});
        return;
    }
    unit.Ready = true;
    unit.Network = kNetworks[std::uniform_int_distribution<std::size_t>(0, kNetworks.size() - 1)(s.Random)];
    const AdNetwork::AdInfo info = InfoOf(unitId, unit);
    // A banner load whose id was replaced by a later CreateBanner still reports Loaded, but it
    // must not draw in place of the current banner.
    if (unit.Kind == AdNetwork::Format::Banner && unitId == s.TheBanner.UnitId) {
        s.TheBanner.Loaded = true;
        if (s.TheBanner.Wanted) {
            AdOverlay::ShowBanner(s.TheBanner.AtBottom);
            s.TheBanner.Drawn = true;
            // Posted rather than invoked, so the revenue notice follows the Loaded event sent
            // directly below.
            Post(0, [unitId, info] { EventsOf(AdNetwork::Format::Banner).RevenuePaid.Invoke(unitId, info); });
        }
    }
    events.Loaded.Invoke(unitId, info);
}

void Load(AdNetwork::Format format, const std::string& unitId) {
    State& s = S();
    if (unitId.empty()) return;
    if (!s.InitializedFlag) {
        Post(0, [format, unitId] {
            EventsOf(format).LoadFailed.Invoke(unitId, {AdNetwork::NotInitialized, "Not initialised"});
        });
        return;
    }
    Unit& unit = s.Units[unitId];
    unit.Kind = format;
    // A full-screen unit that is already ready is left alone and sends no second Loaded event. A
    // ready banner may load again, which is how it is refreshed.
    if (unit.Loading || (unit.Ready && format != AdNetwork::Format::Banner)) return;
    unit.Loading = true;
    unit.Ready = false;
    Post(s.Settings.LoadLatencySeconds, [unitId] { FinishLoad(unitId); });
}

bool IsReady(AdNetwork::Format format, const std::string& unitId) {
    const State& s = S();
    auto found = s.Units.find(unitId);
    // The format must match too: an id loaded as an interstitial is not ready as a rewarded ad.
    return s.InitializedFlag && found != s.Units.end() && found->second.Kind == format && found->second.Ready;
}

// The message is kept as a bare pointer until the notice fires, so pass a string literal or other
// text that lives as long.
void FailDisplay(AdNetwork::Format format, const std::string& unitId, const AdNetwork::AdInfo& info, int code,
                 const char* message) {
    Post(0, [format, unitId, info, code, message] {
        EventsOf(format).DisplayFailed.Invoke(unitId, {code, message}, info);
    });
}

void SendReward(const Showing& showing) {
    Post(0, [unitId = showing.UnitId, info = showing.Info] {
        EventsOf(AdNetwork::Format::Rewarded).ReceivedReward.Invoke(unitId, {"coins", 1}, info);
    });
}

// Each refusal is reported through DisplayFailed on a later frame. While another ad is on screen
// the unit keeps its ready state, so the caller can try again after that ad closes.
void Show(AdNetwork::Format format, const std::string& unitId, const std::string& placement) {
    State& s = S();
    auto found = s.Units.find(unitId);
    const AdNetwork::AdInfo info = found != s.Units.end() ? InfoOf(unitId, found->second, placement)
                                                          : AdNetwork::AdInfo{unitId, "", placement};
    if (s.FullScreen)
        return FailDisplay(format, unitId, info, AdNetwork::AdNotReady, "Another ad is showing");
    if (!IsReady(format, unitId))
        return FailDisplay(format, unitId, info, AdNetwork::AdNotReady, "Ad not ready");
    // IsReady has just found this unit, so the iterator is valid here. The ad is spent before the
    // failure roll, so a failed display also needs a new load.
    found->second.Ready = false;
    if (Roll(s.Settings.DisplayFailRate))
        return FailDisplay(format, unitId, info, AdNetwork::DisplayFailedCode, "The ad failed to display");

    Showing showing{format, unitId, info};
    auto close = [] { AdNetwork::CloseFullScreenAd(); };
    if (format == AdNetwork::Format::Rewarded) {
        showing.SecondsLeft = std::max(0.0, s.Settings.VideoSeconds);
        showing.RewardAfterHidden = Roll(s.Settings.LateRewardRate);
        AdOverlay::ShowRewarded(info.NetworkName, showing.SecondsLeft, close);
    } else {
        AdOverlay::ShowInterstitial(info.NetworkName, close);
    }
    s.FullScreen = showing;
    Post(0, [format, unitId, info] {
        EventsOf(format).Displayed.Invoke(unitId, info);
        EventsOf(format).RevenuePaid.Invoke(unitId, info);
    });
}

// Counts down a rewarded video and earns its reward once. With 5 seconds left and frames of 2
// seconds it goes 3, 1, then -1, which is clamped to 0 and earns the reward on the third frame.
// Closing earlier earns nothing.
void Tick(Showing& showing, double seconds) {
    if (showing.Kind != AdNetwork::Format::Rewarded || showing.RewardEarned) return;
    showing.SecondsLeft -= seconds;
    if (showing.SecondsLeft <= 0) {
        showing.SecondsLeft = 0;
        showing.RewardEarned = true;
        if (!showing.RewardAfterHidden) SendReward(showing);
    }
    AdOverlay::SetCountdown(showing.SecondsLeft);
}

}  // namespace

AdNetwork::Simulation& AdNetwork::Settings() {
    return S().Settings;
}

void AdNetwork::Configure(const nlohmann::json& settings) {
    if (!settings.is_object()) return;
    struct Field {
        const char* Name;
        double Simulation::*Value;
        double High;
    };
    // High is the inclusive upper limit; the lower one is 0 for each field. A fillRate of 1.5 is
    // logged and skipped, while the remaining fields are still read.
    constexpr Field kFields[]{{"initDelaySeconds", &Simulation::InitDelaySeconds, 60},
                              {"fillRate", &Simulation::FillRate, 1},
                              {"loadLatencySeconds", &Simulation::LoadLatencySeconds, 60},
                              {"displayFailRate", &Simulation::DisplayFailRate, 1},
                              {"lateRewardRate", &Simulation::LateRewardRate, 1},
                              {"videoSeconds", &Simulation::VideoSeconds, 120}};
    for (const Field& field : kFields) {
        auto found = settings.find(field.Name);
        if (found == settings.end()) continue;
        if (!found->is_number() || found->get<double>() < 0 || found->get<double>() > field.High) {
            Log::Error("AdNetwork: the setting \"{}\" must be a number from 0 to {}; it stays {}", field.Name,
                       field.High, S().Settings.*field.Value);
            continue;
        }
        S().Settings.*field.Value = found->get<double>();
    }
}

// A new Settings().Seed has no effect on the random choices until this is called.
void AdNetwork::Reseed() {
    S().Random.seed(S().Settings.Seed);
}

AdNetwork::Events& AdNetwork::On(Format format) {
    return EventsOf(format);
}

UiEvent<const AdNetwork::Configuration&>& AdNetwork::OnInitialized() {
    return S().Initialized;
}

// Notices queued before this call, such as a load refused as not initialised, wait until Update
// runs. Started stays set even if initialisation fails, so another call does not retry; Reset
// clears it.
void AdNetwork::Initialize() {
    State& s = S();
    if (s.Started) return;
    s.Started = true;
    if (!s.SystemId)
        s.SystemId = Engine::AddSystem(FramePhase::Input, [] { Update(Time::UnscaledDeltaTime()); });
    Post(s.Settings.InitDelaySeconds, [] {
        State& state = S();
        // InitFails is read when the delay ends. The event below is sent on failure as well, so
        // listeners must check IsSuccessfullyInitialized.
        state.InitializedFlag = !state.Settings.InitFails;
        state.Initialized.Invoke(GetConfiguration());
    });
}

bool AdNetwork::IsInitialized() {
    return S().InitializedFlag;
}

AdNetwork::Configuration AdNetwork::GetConfiguration() {
    return {S().InitializedFlag,
            S().InitializedFlag ? ConsentDialogState::Applies : ConsentDialogState::Unknown};
}

float AdNetwork::BannerHeightPixels() {
    return AdOverlay::BannerHeightPixels();
}

// Makes this id the current banner. Wanted is kept, so if a banner was already asked for, the new
// one is drawn as soon as it loads.
void AdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    State& s = S();
    if (adUnitId.empty()) return;
    s.TheBanner.UnitId = adUnitId;
    s.TheBanner.AtBottom = position == BannerPosition::BottomCenter;
    s.TheBanner.Loaded = false;
    Load(Format::Banner, adUnitId);
}

void AdNetwork::ShowBanner(const std::string& adUnitId) {
    Banner& banner = S().TheBanner;
    if (adUnitId.empty() || adUnitId != banner.UnitId) return;
    // Remembered even when nothing has loaded yet; FinishLoad then draws the banner.
    banner.Wanted = true;
    if (banner.Loaded && !banner.Drawn) {
        AdOverlay::ShowBanner(banner.AtBottom);
        banner.Drawn = true;
    }
}

void AdNetwork::HideBanner(const std::string& adUnitId) {
    Banner& banner = S().TheBanner;
    if (adUnitId != banner.UnitId) return;
    // Loaded is left as it is, so a later ShowBanner can draw at once without another load.
    banner.Wanted = false;
    banner.Drawn = false;
    AdOverlay::HideBanner();
}

void AdNetwork::LoadInterstitial(const std::string& adUnitId) {
    Load(Format::Interstitial, adUnitId);
}

bool AdNetwork::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(Format::Interstitial, adUnitId);
}

void AdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(Format::Interstitial, adUnitId, placement);
}

void AdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    Load(Format::Rewarded, adUnitId);
}

bool AdNetwork::IsRewardedAdReady(const std::string& adUnitId) {
    return IsReady(Format::Rewarded, adUnitId);
}

void AdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(Format::Rewarded, adUnitId, placement);
}

AdNetwork::ConsentFlowType AdNetwork::GetConsentFlowType() {
    return Settings().ConsentFlow;
}

// A refusal also reaches the callback through a notice, never inside this call. An empty callback
// is allowed.
void AdNetwork::ShowConsentFlow(std::function<void(const std::optional<ErrorInfo>&)> onComplete) {
    State& s = S();
    if (!s.InitializedFlag || s.ConsentShown) {
        const ErrorInfo error = s.ConsentShown ? ErrorInfo{AdNotReady, "The consent flow is already showing"}
                                               : ErrorInfo{NotInitialized, "Not initialised"};
        Post(0, [onComplete, error] {
            if (onComplete) onComplete(error);
        });
        return;
    }
    s.ConsentShown = true;
    AdOverlay::ShowConsent([onComplete] {
        // Cleared before the callback is posted, so the callback may open the flow again.
        S().ConsentShown = false;
        AdOverlay::HideConsent();
        Post(0, [onComplete] {
            if (onComplete) onComplete(std::nullopt);
        });
    });
}

std::string_view AdNetwork::OnScreen() {
    const State& s = S();
    if (s.FullScreen) return s.FullScreen->Kind == Format::Rewarded ? "rewarded" : "interstitial";
    if (s.ConsentShown) return "consent";
    if (s.TheBanner.Drawn) return "banner";
    return "";
}

void AdNetwork::SetFocus(bool hasFocus) {
    // A full-screen ad does not survive the app going to the background.
    if (!hasFocus) CloseFullScreenAd();
}

// Shared by the overlay's close button and by loss of focus. The state is emptied before Hidden is
// sent, so a listener can show the next ad from that event.
bool AdNetwork::CloseFullScreenAd() {
    State& s = S();
    if (!s.FullScreen) return false;
    // Copied because the reset below destroys the original, while the notices still need its id
    // and info.
    const Showing showing = *s.FullScreen;
    s.FullScreen.reset();
    AdOverlay::HideFullScreen();
    Post(0, [format = showing.Kind, unitId = showing.UnitId, info = showing.Info] {
        EventsOf(format).Hidden.Invoke(unitId, info);
    });
    // The late reward takes two steps: this notice falls due up to 0.125 seconds from now, half of
    // 0.25, and then posts the reward itself for the next frame. Hidden was queued first without
    // delay, so it comes before the reward.
    if (showing.RewardEarned && showing.RewardAfterHidden) {
        // Well inside the promised window, measured from the hidden notification.
        Post(Between(0, LateRewardWindowSeconds / 2), [showing] { SendReward(showing); });
    }
    return true;
}

double AdNetwork::RewardedSecondsLeft() {
    const State& s = S();
    return s.FullScreen && s.FullScreen->Kind == Format::Rewarded ? s.FullScreen->SecondsLeft : 0;
}

void AdNetwork::Update(double unscaledSeconds) {
    State& s = S();
    // The clock moves before notices are picked: a load posted at 0 with a latency of 0.5 and
    // frames of 0.2 seconds finishes on the third frame, at 0.6.
    s.Clock += std::max(0.0, unscaledSeconds);
    // Runs before the picking below, so a reward earned in this frame is also sent in this frame.
    if (s.FullScreen) Tick(*s.FullScreen, unscaledSeconds);
    // Only what was due when this frame began; notices sent now wait for a later frame.
    std::vector<Notice> due;
    auto split = std::stable_partition(s.Notices.begin(), s.Notices.end(),
                                       [&](const Notice& notice) { return notice.Due > s.Clock; });
    // Moved into a local list before firing, because listeners may post new notices and so change
    // s.Notices during the loop.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(s.Notices.end()));
    s.Notices.erase(split, s.Notices.end());
    std::sort(due.begin(), due.end(), [](const Notice& a, const Notice& b) {
        return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order;
    });
    for (Notice& notice : due)
        notice.Fire();
}

// The system is removed while its id is still known. Assigning in place also restores default
// settings and drops queued notices, and a reference from Settings() stays valid.
void AdNetwork::Reset() {
    State& s = S();
    if (s.SystemId) Engine::RemoveSystem(s.SystemId);
    AdOverlay::Clear();
    s = State();
}

}  // namespace platform
