#pragma once
// The player's sound switches (effects, music, vibration), persisted as "1" or "0", and the state of the
// background music: not started, started, paused by switching music off, stopped by a result screen.
// Main thread only.
#include <string>

class Voice {
public:
    Voice() = delete;

    /// The sound-table key of the music.
    static inline std::string BgMusicName = "Common:bg";
    static inline bool IsPlayingBackMusic = false;
    static inline bool IsPauseBackMusic = false;

    static bool GetVoice();
    /// Effects already playing go on.
    static void SetVoice(bool able);
    static bool GetMusic();
    /// DoMusic: switching on plays (or resumes) the music, switching off pauses it.
    static void SetMusic(bool able, bool DoMusic);
    static bool GetVibrator();
    /// Switching on vibrates once.
    static void SetVibrator(bool able);

    /// Starts the music once, or resumes it when it was paused; nothing while the music switch is off.
    static void PlayBgMusic();
    static void PlayNewBgMusic(const std::string& key);
    static void PauseBackMusic();
    /// Fades the music out; the next PlayBgMusic starts it from the beginning.
    static void StopBackMusic();
};
