#pragma once
// What the simulated ad network draws: a banner strip, a full-screen interstitial with a close button, a
// rewarded video with its countdown and a close button, and the consent flow. One overlay canvas above
// every game canvas, kept across scene loads and rebuilt when it was destroyed. Full-screen panels take
// every pointer event, so the game below cannot be tapped while an ad is up.
//
// Main thread only.
#include <functional>
#include <string_view>

namespace platform {

class AdOverlay {
public:
    AdOverlay() = delete;

    /// Drawn above everything the game draws.
    static constexpr int SortingOrder = 30000;
    /// The banner strip's height in the overlay's canvas units (720 × 1280, matching width and height
    /// halfway, so a banner keeps its size on tall and short screens alike).
    static constexpr float BannerHeight = 100;
    static constexpr float CanvasMatch = 0.5f;

    /// The banner strip's height in screen pixels on the current screen.
    static float BannerHeightPixels();

    static void ShowBanner(bool atBottom);
    static void HideBanner();
    static void ShowInterstitial(std::string_view network, std::function<void()> onClose);
    /// The countdown starts at seconds; SetCountdown moves it.
    static void ShowRewarded(std::string_view network, double seconds, std::function<void()> onClose);
    static void SetCountdown(double secondsLeft);
    static void HideFullScreen();
    static void ShowConsent(std::function<void()> onAccept);
    static void HideConsent();
    /// Removes the overlay's nodes (tests).
    static void Clear();
};

}  // namespace platform
