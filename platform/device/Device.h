#pragma once
// Services of the device the game runs on: system language, network reachability, vibration, screen
// size and safe area, opening web links, and the main-thread pump that delivers device answers. On the
// desktop each reads the real system where there is one, and each has a switch for tests, bots and the
// window.
//
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Languages the device can report; the enumerator names are the names the game compares.
enum class SystemLanguage {
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Vietnamese,
    Unknown,
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// A screen rectangle in pixels, x from the left edge and y from the bottom edge.
struct ScreenRect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Device {
public:
    /// The language of the user's locale (LC_ALL, else LC_MESSAGES, else LANG), unless overridden.
    static platform::SystemLanguage SystemLanguage();
    static void SetSystemLanguageOverride(std::optional<platform::SystemLanguage> language);
    /// "zh_CN.UTF-8" → ChineseSimplified, "zh_TW" → ChineseTraditional, "zh" → Chinese, "C" → English.
    static platform::SystemLanguage LanguageFromLocale(std::string_view locale);
    /// The enumerator name ("ChineseSimplified"); LanguageFromName reads it back, ignoring case.
    static std::string_view LanguageName(platform::SystemLanguage language);
    static std::optional<platform::SystemLanguage> LanguageFromName(std::string_view name);

    /// Whether any network interface other than loopback is up with an address, unless overridden.
    static NetworkReachability InternetReachability();
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability);

    /// The desktop has no motor: the request is an info log line, so tests and players can see it.
    static void Vibrate();

    /// Default 540 × 960. Setting the size makes the whole screen the safe area again.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    static ScreenRect SafeArea();
    static void SetSafeArea(const ScreenRect& area);

    /// Opens an http:// or https:// link with the desktop's opener (xdg-open, started directly with the
    /// link as its one argument, never through a shell). Anything else is refused with a warning and
    /// false. With launching switched off (headless runs, tests) an accepted link is only logged.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    static void SetLaunchesUrls(bool launches);

    /// Runs `answer` on the main thread at the next Update, as a real device answers later, never
    /// inside the call that asked.
    static void Post(std::function<void()> answer);
    /// Called once per frame by the main loop: delivers the answers posted before this call.
    static void Update();

    /// Back to the defaults: no overrides, 540 × 960, launching on, no pending answers (tests).
    static void Reset();
};

}  // namespace platform
