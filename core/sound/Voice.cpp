/*
 * Stores three on/off switches in PlayerPrefs and steers the background music with two flags,
 * IsPlayingBackMusic and IsPauseBackMusic. Starting music first consults the stored music switch,
 * while pausing and stopping act regardless of it. The flags record what was requested here; they
 * are not read back from the sound layer.
 */
#include "core/sound/Voice.h"

#include "audio/PXSound2D.h"
#include "core/define/Common.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"

#include <string_view>

namespace {

constexpr const char* kVoiceKey = "GameSetting_voice";
constexpr const char* kMusicKey = "GameSetting_music";
constexpr const char* kVibratorKey = "GameSetting_vibrator";

bool GetSwitch(std::string_view key) {
    // A switch never stored counts as on; any stored text other than "1" counts as off.
    return platform::PlayerPrefs::GetString(key, "1") == "1";
}

void SetSwitch(std::string_view key, bool able) {
    platform::PlayerPrefs::SetString(key, able ? "1" : "0");
    platform::PlayerPrefs::Save();
}

}  // namespace

bool Voice::GetVoice() {
    return GetSwitch(kVoiceKey);
}

void Voice::SetVoice(bool able) {
    SetSwitch(kVoiceKey, able);
}

bool Voice::GetMusic() {
    return GetSwitch(kMusicKey);
}

void Voice::SetMusic(bool able, bool DoMusic) {
    // Stored before the music is touched, because PlayBgMusic reads the switch back and would
    // return at once on the old value.
    SetSwitch(kMusicKey, able);
    if (!DoMusic) return;
    if (able)
        PlayBgMusic();
    else
        PauseBackMusic();
}

bool Voice::GetVibrator() {
    return GetSwitch(kVibratorKey);
}

void Voice::SetVibrator(bool able) {
    SetSwitch(kVibratorKey, able);
    if (able) platform::Device::Vibrate();
}

void Voice::PlayBgMusic() {
    if (!GetMusic()) return;
    // Music that is started and not paused matches neither branch, so repeated calls do not
    // restart it.
    if (!IsPlayingBackMusic) {
        Common::PlayBackground(BgMusicName);
        IsPlayingBackMusic = true;
    } else if (IsPauseBackMusic) {
        PXSound2D::ResumeBackgroundMusic();
        IsPauseBackMusic = false;
    }
}

void Voice::PlayNewBgMusic(const std::string& key) {
    // With music off the key is not remembered either: BgMusicName keeps its former value for the
    // next PlayBgMusic.
    if (!GetMusic()) return;
    BgMusicName = key;
    IsPlayingBackMusic = true;
    IsPauseBackMusic = false;
    Common::PlayBackground(key);
}

void Voice::PauseBackMusic() {
    IsPauseBackMusic = true;
    PXSound2D::PauseBackgroundMusic();
}

void Voice::StopBackMusic() {
    // Clearing this flag sends the next PlayBgMusic into its starting branch rather than the
    // resuming one.
    IsPlayingBackMusic = false;
    PXSound2D::StopBackgroundMusic();
}
