#pragma once
// Small services shared by characters, gears and screens. Main thread only.
#include <string_view>

class CommonHelper {
public:
    CommonHelper() = delete;

    /// Plays the sound "Common:" + audioKey through the game's sound layer.
    static void PlayAudio(std::string_view audioKey);
    static void StopAudio(std::string_view audioKey);
};
