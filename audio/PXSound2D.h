#pragma once
// The process-wide sound engine: one looping music channel with fades and a low-pass muffle, effect
// channels named by effect ids (from 1025; -1 means nothing was started), exclusion between sounds, clip
// choice out of a list, one-shots, positional effects on other nodes, and three persisted mute switches.
// It is one component plus a static interface: every static operation works on the live instance and
// does nothing (or returns -1) while there is none. Main thread only.
#include "audio/SoundBaseInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SoundListener;
class SoundSource;

class PXSound2D : public platform::Component {
public:
    using Clip = std::shared_ptr<platform::AudioClip>;

    /// One effect channel.
    struct PlayingEffectInfo {
        platform::Handle<SoundSource> Source;  // a source on the engine's own node
        double StartTime = 0;                  // real time of the channel's last start
        bool IsInPool = false;                 // pooled channels are only ever stopped, never destroyed
        int KeyEffectId = 0;                   // id of the current or last play
        bool IsPause = false;                  // paused through the engine
        MOSSA::SoundBaseInfo SoundInfo;        // the sound last started on the channel
        platform::Tween Fade;                  // the volume fade running on the channel, if any
    };

    static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
    static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;

    static inline std::string audioClipPathPrefix = "Audio/";
    /// Set by boot; clips come from built-in resources either way.
    static inline bool isLoadFromResources = false;

    // --- Keyed effects (the clip is chosen from st.Name) ---
    static int PlaySoundEffect(const MOSSA::SoundBaseInfo& st) { return PlaySoundEffect(st, false, -1); }
    static int PlaySoundEffect(const MOSSA::SoundBaseInfo& st, int index) {
        return PlaySoundEffect(st, false, index);
    }
    /// Refused (-1) while a sound of st.MutexSoundID plays; stops st.MutexAndStopSoundID first, even when
    /// effects are muted. One-shots return -1.
    static int PlaySoundEffect(const MOSSA::SoundBaseInfo& st, bool bOneShot, int index);
    static void PlaySoundEffectOneShot(const MOSSA::SoundBaseInfo& st) { PlaySoundEffect(st, true, -1); }
    /// The keyed play with the clip's samples loaded over the frames before it starts.
    static platform::Routine PlaySoundEffectAsync(MOSSA::SoundBaseInfo st, int index = -1);

    // --- Effects by clip (st null: volume 1, no delay, no fades) ---
    static int PlayEffect(std::string_view clipName, const MOSSA::SoundBaseInfo* st);
    static int PlayEffect(const Clip& clip, const MOSSA::SoundBaseInfo* st);
    static void PlayEffectOneShot(std::string_view clipName, const MOSSA::SoundBaseInfo* st);
    /// Played on the music channel, so its volume and mute apply.
    static void PlayEffectOneShot(const Clip& clip, const MOSSA::SoundBaseInfo* st);

    static void StopEffect(int effectId, bool isImmediate);
    static void StopSoundEffect(int soundId) { StopEffect(soundId, true); }
    static void StopSoundEffect(std::string_view soundKey);
    static void StopAllEffect(bool isImmediate);
    static bool IsPlaying(int effectId);

    /// The pieces of a sound-description list ("a:b" clip names, "1,2" exclusion ids), empty ones kept.
    static std::vector<std::string> SplitList(std::string_view text, char separator);
    /// One of the ":"-separated clip names, chosen at random.
    static std::string RandomName(std::string_view names);
    static bool IsPlaySoundEffect(int effectId) { return IsPlaying(effectId); }
    static bool IsPlaySoundEffect(std::string_view soundKey);
    static void PauseEffect(int effectId);
    static void PauseEffect(std::string_view soundKey);
    /// A plain play of the channel's source (the platform's Play, which resumes a paused source).
    static void ResumeEffect(int effectId);
    static void ResumeEffect(std::string_view soundKey);
    /// The channel record, or null.
    static PlayingEffectInfo* FindEffect(int effectId);
    static PlayingEffectInfo* GetAudioInfo(std::string_view soundKey);
    PlayingEffectInfo* QueryEffect(int effectId);

    // --- Background music ---
    /// One entry of st.Name at random, as PlayBackgroundMusic(name, st).
    static void PlayBackground(const MOSSA::SoundBaseInfo& st);
    /// The music already playing under this name is not restarted.
    static void PlayBackgroundMusic(std::string_view clipName, const MOSSA::SoundBaseInfo& st);
    static void PlayBackgroundMusic(const Clip& clip, const MOSSA::SoundBaseInfo& st);
    static void PlayBackgroundMusic();
    static platform::Routine PlayBackgroundAsync(MOSSA::SoundBaseInfo st);
    static void StopBackgroundMusic();
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();
    /// fadeTime 0: the music's own fade-out time. The volume is back to its old value once paused.
    static void FadePauseBackgroundMusic(float fadeTime);
    static void FadeResumeBackgroundMusic(float fadeTime);
    static void SetBackgroundMusicVolume(float volume);
    /// isUseVolume: lowers the music to volume (remembered for RemoveBackgroundFade); otherwise muffles it
    /// with a low-pass sweep to 800 Hz.
    static void SetBackgroundFade(bool isUseVolume, float volume, float frequency);
    static void RemoveBackgroundFade();

    // --- Positional effects on any node (no channel table, exclusion or effect mute) ---
    static void PlaySoundEffect3D(platform::Node& node, const MOSSA::SoundBaseInfo& st, float minDis,
                                  float maxDis, int audioSourceIndex);
    /// audioSourceIndex -1 stops every source of the node.
    static void StopSoundEffect3D(platform::Node& node, int audioSourceIndex);

    // --- Clips ---
    /// From the language folder, else from "Audio/"; null when neither has it.
    static Clip LoadAudioClip(std::string_view name);
    static Clip TryLoadAudioClip(std::string_view name) { return LoadAudioClip(name); }
    /// Loads the clip's samples over the frames, then hands the clip (null when not found) to onLoaded.
    static platform::Routine LoadAudioClip(std::string name, std::function<void(Clip)> onLoaded);

    static platform::Ease GetEase(int id);
    static platform::Ease GetFadeInEaseCurve(const MOSSA::SoundBaseInfo& st) {
        return GetEase(st.FadeInCurveId);
    }
    static platform::Ease GetFadeOutEaseCurve(const MOSSA::SoundBaseInfo& st) {
        return GetEase(st.FadeOutCurveId);
    }
    static MOSSA::SoundBaseInfo CheckOrSetDefault(const MOSSA::SoundBaseInfo* st);

    // --- Mute switches, persisted ---
    static bool Mute();
    /// Sets the output volume and tells every OnMuteCallback subscriber.
    static void SetMute(bool mute);
    static bool MuteSoundEffect();
    /// Effects already playing go on.
    static void SetMuteSoundEffect(bool mute);
    static bool MuteBackground();
    static void SetMuteBackground(bool mute);
    /// Returns an id for RemoveOnMuteCallback.
    static int AddOnMuteCallback(std::function<void(bool)> callback);
    static void RemoveOnMuteCallback(int id);

    static void CreateAudioListener();
    static void RemoveAudioListener();

    /// The live instance, or null.
    static PXSound2D* Instance() { return s_instance; }
    /// Counts the engines made so far: effect ids are only meaningful with the engine that gave them.
    static std::uint64_t EngineSerial() { return s_engineSerial; }
    /// Forgets every static state: maps, cached switches, subscribers, the language folder (tests).
    static void Reset();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The instance's channel table, by effect id.
    const std::map<int, PlayingEffectInfo>& Channels() const { return m_allEffectDict; }
    SoundSource* BackgroundSource() const { return m_bgAudioSource; }
    SoundListener* Listener() const { return m_audioListener; }

    int PlayNewEffect(const Clip& clip, const MOSSA::SoundBaseInfo* st);
    void DoStopEffect(int effectId, bool isImmediate);
    void DoStopAllEffect(bool isImmediate);
    void CheckEffectAudioSource();

private:
    static const std::string& LocalizationAudioPath();
    static std::string ChooseClip(const MOSSA::SoundBaseInfo& st, int index);
    /// Steps 2 and 3 of a keyed play: false when an excluding sound plays.
    static bool PassesExclusion(const MOSSA::SoundBaseInfo& st);
    static void RecordBackground(const std::string& name, const MOSSA::SoundBaseInfo& st);
    /// Ends the music channel's running fade, so that its completion cannot act on a later play.
    void KillBackgroundFade();
    void StopChannelNow(int effectId);
    platform::Routine SweepIdleChannels();

    static inline PXSound2D* s_instance = nullptr;
    static inline std::uint64_t s_engineSerial = 0;
    static inline std::map<int, std::function<void(bool)>> s_muteCallbacks;
    static inline int s_lastMuteCallbackId = 0;
    static inline std::map<std::string, int, std::less<>> s_soundIds;
    static inline std::map<std::string, int, std::less<>> s_soundOrderIds;
    static inline std::optional<std::string> s_localization_audio_path;
    static inline std::string s_lastPlayingBgMusicName;
    static inline std::optional<MOSSA::SoundBaseInfo> s_lastPlayingBgInfo;
    static inline bool muteSoundEffect = false;
    static inline bool muteBackground = false;
    static inline bool muteSoundEffectGetted = false;
    static inline bool muteBackgroundGetted = false;

    SoundListener* m_audioListener = nullptr;
    SoundSource* m_bgAudioSource = nullptr;
    platform::Tween m_bgFade;
    platform::Tween m_cutoffFade;
    int m_lastEffectId = 1024;
    std::map<int, PlayingEffectInfo> m_allEffectDict;
    float currentVolume = 0;
};
