#pragma once
// The game's shared utilities that do not depend on a scene: localised texts of the strings table and
// the configuration version, the enumerations the result screens and the banner exchange, and keyed sound
// playback from the sound table. Main thread only.
#include "platform/device/Device.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class SoundTemplate;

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

    // --- Ads (the services are the ads layer's, see AdServices) ---
    static inline AdsPosition s_lastAdPos = AdsPosition::Bottom;
    /// Whether the ad network has finished initialising.
    static bool IsMaxSDKInitialized();
    /// Remembers the position, loads the banner when it is not ready, and shows it.
    static void ShowBanner(AdsPosition adPos);
    static AdsPosition GetAdsLastPos() { return s_lastAdPos; }
    static void ShowInterstitial();

    // --- Sounds by sound-table key ("Common:hit"); effect ids as the sound engine gives them ---

    /// The latest play of each key: this layer's own exclusion bookkeeping. An id counts only with the
    /// engine that gave it (a later engine numbers its own sounds from the start again).
    struct KeyedEffect {
        int Id = -1;
        std::uint64_t Engine = 0;
    };
    static inline std::map<std::string, KeyedEffect, std::less<>> s_soundIds;
    /// The effect id of the key's latest play with the running engine, or -1.
    static int KeyedEffectId(std::string_view key);
    static inline std::string s_default_audio_path = "Audio/";
    static inline std::optional<std::string> s_localization_audio_path;

    /// One clip of the row as music, no fades; nothing while the music switch is off.
    static void PlayBackground(std::string_view key);
    /// -1 while the effect switch is off, for an unknown key, or when the play is refused.
    static int PlaySoundEffect(std::string_view key);
    static void PlaySoundEffectOneShot(std::string_view key);
    /// The keyed play with the row's exclusions and the given delay, loop and volume; row null: by key.
    static int PlaySoundEffect(std::string_view key, float delay, bool isLoop, float volume, bool bOneShot,
                               const SoundTemplate* row);
    static bool IsPlaySoundEffect(std::string_view key);
    static void StopSoundEffect(std::string_view key);
    static void StopSoundEffect(int id);
    static void PauseEffect(std::string_view key);
    static void PauseEffect(int id);
    static void ResumeEffect(std::string_view key);
    static void ResumeEffect(int id);
};
