#pragma once
// The game's shared utilities that do not depend on a scene: localised texts of the strings table and
// the configuration version, and the enumerations the result screens and the banner exchange.
// Main thread only.
#include "platform/device/Device.h"

#include <cstdint>
#include <string>
#include <string_view>

class Common {
public:
    Common() = delete;

    /// First window argument of the win screen.
    enum class LevelEndType : std::int32_t {
        Failed = 0,
        Win = 1,
        Level_Skip = 2,
        To_GDPR = 3,
        Failed_Skip = 4,
    };
    /// Why the result screens start the next level or retry.
    enum class LevelStartType : std::int32_t {
        TapToStart = 1,
        Result_Next = 2,
        Result_Restart = 3,
        Reward_Level = 4,
        NoThanksToNext = 5,
        RewardResultToNext = 6,
        FailedToNext = 7,
    };
    /// Banner position.
    enum class AdsPosition : std::int32_t {
        Top = 0,
        Bottom = 1,
    };

    /// The text of a strings-table key in the display language of the settings, English when that
    /// column is empty; "" for a key that is not in the table (never the key itself).
    static std::string GetString(std::string_view key);
    /// The same in the given language.
    static std::string GetString(std::string_view key, platform::SystemLanguage language);

    static std::string_view GetConfVersion() { return "1130"; }
};
