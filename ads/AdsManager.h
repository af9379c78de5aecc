#pragma once
// The game's advertising policy: when an interstitial may be shown, how a rewarded video is requested and
// how its outcome reaches the requester, and what analytics hears around each ad. It sits on the
// ad-network wrapper WrenMaxSdk. Every rewarded request ends with exactly one answer, also when the
// network reports its reward after the video was hidden, fails to display it, or the app loses focus.
//
// Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

class AdsManager {
public:
    AdsManager() = delete;

    /// The screen that asks for an interstitial.
    enum class EInterstitialType : std::int32_t {
        SucceeView = 1,
        FailedView = 2,
    };
    /// Why a rewarded video is shown; the member name is the placement handed to the network.
    enum class ERewardVideoType : std::int32_t {
        Level_Balloon = 1,
        Level_Aircraft = 2,
        Multiplicity_Coin = 3,
        Level_Result_Skin = 4,
        Into_Reward_Level = 5,
        Shop_Skin = 6,
        Level_TryOn_Skin = 7,
        Level_TryOn_Pet = 8,
        Shop_Pet = 9,
        Level_Skip = 10,
        Failed_Skip = 11,
        Choose_Heaven = 12,
        Choose_Hell = 13,
    };

    using WallClock = std::chrono::system_clock;

    static inline bool IsPlayingInterstitial = false;
    static inline WallClock::time_point LastInterstitialTime{};
    static inline bool IsPlayingRewardedVideo = false;
    static inline ERewardVideoType RewardVideoType = ERewardVideoType::Level_Balloon;

    /// At boot: starts the cooldown, subscribes to the network's notifications and requests the banner.
    /// Repeated calls do nothing.
    static void Init();

    /// Asks for an interstitial under the policy (nothing on screen, reachable, cooldown over, one ready).
    /// myInterstitialClose runs at once when the ad is refused.
    static void ShowInterstitial(EInterstitialType from, std::function<void()> myInterstitialStart,
                                 std::function<void()> myInterstitialClose);
    /// Restarts the cooldown now.
    static void ResetInterstitialTimer();

    /// Stores the request and shows the video; false (nothing stored) when it cannot start. When it
    /// returns true, myRewardedVideoClose is called exactly once, with true only if the reward arrived.
    static bool ShowRewardedVideo(ERewardVideoType from, std::function<void()> myRewardedVideoStart,
                                  std::function<void(bool)> myRewardedVideoClose);

    /// The member's name ("Level_Skip"); "" outside the enumeration.
    static std::string_view RewardVideoTypeName(ERewardVideoType type);
    /// Rewarded requests started and not yet answered (0 or 1).
    static int PendingRewardedRequests();

    /// The clock of the cooldown; tests replace it. Null restores the system clock.
    static void SetWallClockForTests(std::function<WallClock::time_point()> clock);
    /// Forgets every request and flag (tests and shutdown); pending answers are dropped.
    static void ResetForTests();
};
