#pragma once
// The advertising and analytics services core calls at its fixed places (start-up, focus loss, level
// start, the banner, interstitials). They live in the ads layer above core, which fills these in when
// the program starts; one left empty does nothing.
#include <functional>

struct AdServices {
    AdServices() = delete;

    /// Start-up, after the player data: the analytics service starts and hears the game start.
    static inline std::function<void()> ReportGameStart;
    /// Start-up, after the scene loader: analytics helper, social helper and ads manager, in this order.
    static inline std::function<void()> InitAdServices;
    /// The app lost focus.
    static inline std::function<void()> ReportGameEnded;
    /// The home screen's own level-start report (its number; attempt and score absent).
    static inline std::function<void(int level)> ReportLevelStart;
    /// The level-start report of the ad-network wrapper when a level starts by tap (attempt and score 0).
    static inline std::function<void(int level)> ReportWrapperLevelStart;
    static inline std::function<bool()> IsMaxSDKInitialized;
    static inline std::function<bool()> IsBannerReady;
    static inline std::function<void()> LoadBanner;
    static inline std::function<void()> ShowBanner;
    /// Loads an interstitial when none is ready, then shows one.
    static inline std::function<void()> ShowInterstitial;
};
