#pragma once
// The ad-mediation service: banner, interstitial and rewarded units loaded and shown by ad-unit id, a
// consent flow, and notifications of what happened. This desktop stand-in simulates a network: it
// initialises after a short delay, fills loads by a fill rate after a latency, fails displays at a rate,
// and shows its ads as overlays (AdOverlay). Notifications are never sent inside a call: they arrive on
// the main thread on later frames, in the orders real networks use, including the awkward ones: a
// display that fails after the show call, and a reward reported after the video was hidden (always
// within LateRewardWindowSeconds of the hidden notification). Losing focus closes a full-screen ad.
//
// Main thread only.
#include "platform/ui/UiEvent.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AdNetwork {
public:
    AdNetwork() = delete;

    enum class Format { Banner, Interstitial, Rewarded };
    enum class ConsentDialogState { Unknown, Applies, DoesNotApply };
    enum class BannerPosition { TopCenter, BottomCenter };
    /// Which consent flow the network runs: only the detailed one can be opened again by the player.
    enum class ConsentFlowType { Unknown, Simple, Detailed };

    /// Error codes the network reports.
    static constexpr int NoFill = 204;
    static constexpr int NoNetwork = -1009;
    static constexpr int NotInitialized = -5;
    static constexpr int AdNotReady = -24;
    static constexpr int DisplayFailedCode = -23;

    /// The latest a reward follows the hidden notification of its video.
    static constexpr double LateRewardWindowSeconds = 0.25;

    struct Configuration {
        bool IsSuccessfullyInitialized = false;
        ConsentDialogState ConsentState = ConsentDialogState::Unknown;
    };
    struct AdInfo {
        std::string AdUnitIdentifier;
        std::string NetworkName;
        std::string Placement;
        double Revenue = 0;
    };
    struct ErrorInfo {
        int Code = 0;
        std::string Message;
    };
    struct Reward {
        std::string Label;
        int Amount = 0;
    };

    /// How the simulation behaves; every field can change at any time (the driver's `set ads.*`).
    struct Simulation {
        double InitDelaySeconds = 1.0;
        bool InitFails = false;
        double FillRate = 1.0;
        double LoadLatencySeconds = 0.5;
        /// Share of shows that fail to display.
        double DisplayFailRate = 0.0;
        /// Share of rewarded videos whose reward is reported after the hidden notification.
        double LateRewardRate = 0.0;
        /// Length of a rewarded video; the reward is earned when it has run out.
        double VideoSeconds = 5.0;
        double RevenuePerImpression = 0.002;
        std::uint64_t Seed = 1;
        ConsentFlowType ConsentFlow = ConsentFlowType::Detailed;
    };
    static Simulation& Settings();
    /// Takes the simulation's settings from a settings object ("initDelaySeconds", "fillRate",
    /// "loadLatencySeconds", "displayFailRate", "lateRewardRate", "videoSeconds"); a value that is absent
    /// or out of range keeps the current one (out of range is logged).
    static void Configure(const nlohmann::json& settings);
    /// Starts the random choices again from Settings().Seed.
    static void Reseed();

    /// Notifications of one format. Listeners take the ad-unit id first.
    struct Events {
        UiEvent<const std::string&, const AdInfo&> Loaded;
        UiEvent<const std::string&, const ErrorInfo&> LoadFailed;
        UiEvent<const std::string&, const AdInfo&> Displayed;
        UiEvent<const std::string&, const ErrorInfo&, const AdInfo&> DisplayFailed;
        UiEvent<const std::string&, const AdInfo&> Hidden;
        UiEvent<const std::string&, const AdInfo&> Clicked;
        UiEvent<const std::string&, const AdInfo&> Expanded;
        UiEvent<const std::string&, const AdInfo&> RevenuePaid;
        UiEvent<const std::string&, const Reward&, const AdInfo&> ReceivedReward;
    };
    static Events& On(Format format);
    static UiEvent<const Configuration&>& OnInitialized();

    /// Starts the network; OnInitialized follows after the delay. Repeated calls do nothing.
    static void Initialize();
    static bool IsInitialized();
    static Configuration GetConfiguration();

    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    /// The height in screen pixels a banner takes on the current screen, whether one is shown or not, so
    /// screens can keep their buttons clear of it before it has loaded.
    static float BannerHeightPixels();
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "");

    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");

    static ConsentFlowType GetConsentFlowType();
    /// Shows the consent flow; the callback gets nothing on success, an error when it cannot show.
    static void ShowConsentFlow(std::function<void(const std::optional<ErrorInfo>&)> onComplete);

    /// The ad on screen: "banner", "interstitial", "rewarded", "consent" or "" (full-screen ads first).
    static std::string_view OnScreen();

    /// The app gained or lost focus (the overlay of a full-screen ad closes when it is lost).
    static void SetFocus(bool hasFocus);

    /// The player closes the full-screen ad on screen (its close button); false when there is none.
    static bool CloseFullScreenAd();
    /// Seconds left in the rewarded video on screen, 0 when none.
    static double RewardedSecondsLeft();

    /// Runs the simulation one frame (unscaled seconds); installed into the frame loop by Initialize.
    static void Update(double unscaledSeconds);

    /// Back to a network that was never started (tests): no units, no listeners, no overlay.
    static void Reset();
};

}  // namespace platform
