#pragma once
// The analytics reports the screens make: level start, complete and fail through the ad-network
// wrapper's level reports, and the home screen's own level start and UI interactions.
#include <string_view>

class ScreenReports {
public:
    ScreenReports() = delete;

    /// Level reports with attempt 0 and score 0.
    static void LevelStart(int level);
    static void LevelComplete(int level);
    static void LevelFail(int level);
    /// The home screen's level start: attempt and score absent.
    static void LevelStartFromHome(int level);
    static void UiInteraction(std::string_view action, std::string_view name);
};
