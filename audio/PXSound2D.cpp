/*
 * Plays sound effects on a set of reusable channels and background music on one source of its own,
 * both owned by the single live engine in s_instance. A keyed effect goes from its record to a
 * clip name, an exclusion test, a loaded clip and then a channel, whose id is kept under the key
 * for later stop, pause and query calls. Volume fades are tweens stored beside what they drive,
 * and a new fade kills the one before it. Key tables, the music record and the mute flags are
 * static; Awake must have run before any channel or music can sound.
 */
#include "audio/PXSound2D.h"

#include "audio/SoundListener.h"
#include "audio/SoundSource.h"
#include "base/settings/SettingReader.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

using MOSSA::SoundBaseInfo;
using platform::Handle;
using platform::Log;
using platform::PlayerPrefs;
using platform::Routine;
using platform::Tweens;

namespace {

constexpr const char* kMuteKey = "isSound2DMute";
constexpr const char* kMuteEffectKey = "isSound2DMuteSoundEffect";
constexpr const char* kMuteBackgroundKey = "isSound2DMuteBackground";
constexpr float kMuffleCutoff = 800;
constexpr float kMuffleSeconds = 0.4f;
constexpr float kOpenFilterCutoff = 5000;  // the cutoff a freshly added filter starts from

const char* LoadStateName(platform::AudioDataLoadState state) {
    switch (state) {
        case platform::AudioDataLoadState::Unloaded:
            return "Unloaded";
        case platform::AudioDataLoadState::Loading:
            return "Loading";
        case platform::AudioDataLoadState::Loaded:
            return "Loaded";
        case platform::AudioDataLoadState::Failed:
            return "Failed";
    }
    return "Unloaded";
}

// Music ships as Ogg Vorbis (streamed), effects as WAV.
const std::vector<std::string> ClipExtensions = {".ogg", ".wav"};

// Clips are opened when first named and decoded when first played (or loaded by a loader routine).
void EnsureClipLoader() {
    // The initialiser of a function static runs once, so the loader is registered on the first
    // load and not again.
    static const bool registered = [] {
        platform::Resources::RegisterLoader<platform::AudioClip>(
            ClipExtensions,
            [](const std::filesystem::path& file) { return platform::AudioClip::Open(file); });
        return true;
    }();
    (void)registered;
}

/// The clip at a resource path; null without a log when no file is there (the caller tries the next).
PXSound2D::Clip FindClip(const std::string& path) {
    if (!platform::Resources::FindFile(path, ClipExtensions)) return nullptr;
    return platform::Resources::Load<platform::AudioClip>(path);
}

platform::Tween FadeVolume(SoundSource& source, float to, float seconds, platform::Ease ease) {
    // The tween keeps a handle instead of the reference, so a source destroyed during the fade
    // turns the getter into 0 and the setter into nothing.
    Handle<SoundSource> handle(&source);
    return Tweens::To<float>([handle] { return handle ? handle->Volume() : 0.0f; },
                             [handle](float volume) {
                                 if (handle) handle->SetVolume(volume);
                             },
                             to, seconds)
        .SetEase(ease)
        .SetTarget(Handle<platform::Object>(&source));
}

/// A new clip on a source: the clip it held gives up its samples.
void GiveClip(SoundSource& source, const PXSound2D::Clip& clip) {
    // Samples are given up only when the clip really changes; without the comparison, playing the
    // same clip again would throw away data it is about to use. A null clip releases the old one
    // as well.
    if (source.Clip() && source.Clip() != clip) source.Clip()->UnloadAudioData();
    source.SetClip(clip);
}

}  // namespace

// --- Clips ---

const std::string& PXSound2D::LocalizationAudioPath() {
    // The folder is worked out on first use and kept until Reset, so a language changed in the
    // settings has no effect on clip lookup before that.
    if (!s_localization_audio_path) {
        // Without a settings record (its absence is logged by the reader) the record's default applies.
        const MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
        const auto language = settings ? settings->Language : MOSSA::SettingAsset().Language;
        s_localization_audio_path =
            audioClipPathPrefix + std::string(platform::Device::LanguageName(language)) + "/";
    }
    return *s_localization_audio_path;
}

PXSound2D::Clip PXSound2D::LoadAudioClip(std::string_view name) {
    EnsureClipLoader();
    // The localized clip wins, and the one directly under the common prefix is the fallback when
    // the language has none.
    if (Clip clip = FindClip(LocalizationAudioPath() + std::string(name))) return clip;
    return FindClip(audioClipPathPrefix + std::string(name));
}

// The name is taken by value because the coroutine can outlive the caller's string. onLoaded is
// also called with null when no file was found, and with a clip whose load failed, since the loop
// waits only while the state is Loading. A clip that is already loaded is passed on without
// waiting a frame.
Routine PXSound2D::LoadAudioClip(std::string name, std::function<void(Clip)> onLoaded) {
    Clip clip = LoadAudioClip(name);
    if (clip && clip->LoadState() != platform::AudioDataLoadState::Loaded) {
        // The state that asked for the load: read after the request it would race the loader thread.
        const platform::AudioDataLoadState state = clip->LoadState();
        clip->LoadAudioDataAsync();
        Log::Info(std::string("Try Loading Data: ") + LoadStateName(state) + "  name: " + name);
    }
    while (clip && clip->LoadState() == platform::AudioDataLoadState::Loading)
        co_await platform::NextFrame();
    if (onLoaded) onLoaded(clip);
}

// Curve ids 2 to 7 are mapped; every other number, 0 and 1 included, means a linear fade.
platform::Ease PXSound2D::GetEase(int id) {
    switch (id) {
        case 2:
            return platform::Ease::OutCubic;
        case 3:
            return platform::Ease::InCubic;
        case 4:
            return platform::Ease::OutQuint;
        case 5:
            return platform::Ease::InQuint;
        case 6:
            return platform::Ease::InOutQuad;
        case 7:
            return platform::Ease::InOutQuart;
        default:
            return platform::Ease::Linear;
    }
}

// A null record stands for a default one at volume 1. The result is a copy, so a channel can keep
// and move it without touching the caller's record.
SoundBaseInfo PXSound2D::CheckOrSetDefault(const SoundBaseInfo* st) {
    if (st) return *st;
    SoundBaseInfo fresh;
    fresh.Volume = 1;
    return fresh;
}

// --- Keyed effects ---

std::string PXSound2D::ChooseClip(const SoundBaseInfo& st, int index) {
    // The name may list several clips separated by colons. A single entry or a valid explicit
    // index returns before the stored order is read or changed, so such plays do not disturb the
    // sequence of the key.
    std::vector<std::string> entries = PXSound2D::SplitList(st.Name, ':');
    const int count = int(entries.size());
    if (count == 1) return std::move(entries[0]);
    if (index >= 0 && index < count) return std::move(entries[std::size_t(index)]);

    auto stored = s_soundOrderIds.find(st.Key);
    const int last = stored == s_soundOrderIds.end() ? -1 : stored->second;
    int chosen;
    if (st.PlayMode == "NormalRandom") {
        // A plain random draw does not depend on the previous choice, so nothing is stored for the
        // key.
        return std::move(entries[std::size_t(platform::Random::Range(0, count))]);
    } else if (st.PlayMode == "NoRepetitionRandom") {
        if (last >= 0 && last < count) {
            // Drawing from one entry fewer and stepping over the last one gives the others equal
            // chances. With 3 entries and last = 1 the draw is 0 or 1, and the 1 becomes 2. At
            // least two entries exist here, so the range is not empty.
            chosen = platform::Random::Range(0, count - 1);
            if (chosen >= last) ++chosen;
        } else {
            chosen = platform::Random::Range(0, count);
        }
    } else {
        // Any other mode goes through the list in turn from a random start: with 3 entries, 2 is
        // followed by 0. The modulo also brings an index stored for a longer list back into range.
        chosen = last >= 0 ? (last + 1) % count : platform::Random::Range(0, count);
    }
    s_soundOrderIds.insert_or_assign(st.Key, chosen);
    return std::move(entries[std::size_t(chosen)]);
}

// The keys that forbid this play are all tested before any sound is stopped, so a refused play
// leaves the others running.
bool PXSound2D::PassesExclusion(const SoundBaseInfo& st) {
    if (!st.MutexSoundID.empty()) {
        for (const std::string& key : PXSound2D::SplitList(st.MutexSoundID, ','))
            if (IsPlaySoundEffect(key)) {
                Log::Info("播放声音失败[被互斥掉了!]: " + st.Key);
                return false;
            }
    }
    // SplitList turns an empty text into one empty piece, so without this test an empty key would
    // be looked up.
    if (!st.MutexAndStopSoundID.empty())
        for (const std::string& key : PXSound2D::SplitList(st.MutexAndStopSoundID, ','))
            StopSoundEffect(key);
    return true;
}

// Returns the channel id, or -1 when nothing was started. One-shot plays return -1 as well,
// because they have no channel to stop or query later.
int PXSound2D::PlaySoundEffect(const SoundBaseInfo& st, bool bOneShot, int index) {
    const std::string entry = ChooseClip(st, index);
    if (entry.empty()) {
        Log::Warning("没有指定的音效资源-播放失败:" + st.Key);
        return -1;
    }
    // Exclusion comes before the effect mute is consulted, so a muted play still stops what it names.
    if (!PassesExclusion(st)) return -1;
    Clip clip = LoadAudioClip(entry);
    if (!clip) {
        Log::Warning(fmt::format("未找到  Audio Clip :{0} 和 {1}", LocalizationAudioPath() + entry,
                                 audioClipPathPrefix + entry));
        return -1;
    }
    if (bOneShot) {
        PlayEffectOneShot(clip, &st);
        return -1;
    }
    const int id = PlayEffect(clip, &st);
    if (id == -1) return -1;
    // The key leads to the newest play only. If ids 4 and 7 were started under one key, 4 sounds
    // on but can be reached by its number alone.
    s_soundIds.insert_or_assign(st.Key, id);
    return id;
}

// The record is a copy because the caller's may be gone when the load ends. The entry is chosen
// and the exclusion applied before the wait, so competing sounds stop at the request and not when
// this one starts. The id can be found only through the key.
Routine PXSound2D::PlaySoundEffectAsync(SoundBaseInfo st, int index) {
    const std::string entry = ChooseClip(st, index);
    if (entry.empty()) {
        Log::Warning("没有指定的音效资源-播放失败:" + st.Key);
        co_return;
    }
    if (!PassesExclusion(st)) co_return;
    Clip clip;
    // Capturing the local by reference works because this coroutine stays suspended, with its
    // frame alive, until the awaited load has finished.
    co_await LoadAudioClip(entry, [&clip](Clip loaded) { clip = std::move(loaded); });
    if (!clip) {
        Log::Warning(fmt::format("未找到  Audio Clip :{0} 和 {1}", LocalizationAudioPath() + entry,
                                 audioClipPathPrefix + entry));
        co_return;
    }
    const int id = PlayEffect(clip, &st);
    if (id != -1) s_soundIds.insert_or_assign(st.Key, id);
}

// --- Effects by clip ---

int PXSound2D::PlayEffect(std::string_view clipName, const SoundBaseInfo* st) {
    Clip clip = LoadAudioClip(clipName);
    if (!clip) {
        Log::Warning("PXSound2D: not found audio clip " + std::string(clipName));
        return -1;
    }
    return PlayEffect(clip, st);
}

int PXSound2D::PlayEffect(const Clip& clip, const SoundBaseInfo* st) {
    // Both clip and name versions pass through this test, so no channel is taken while effects are
    // muted, the clip is null or no engine lives.
    if (!s_instance || MuteSoundEffect() || !clip) return -1;
    return s_instance->PlayNewEffect(clip, st);
}

void PXSound2D::PlayEffectOneShot(std::string_view clipName, const SoundBaseInfo* st) {
    // Tested before the lookup, so a muted one-shot does not open a clip for nothing.
    if (!s_instance || MuteSoundEffect()) return;
    Clip clip = LoadAudioClip(clipName);
    if (!clip) {
        Log::Warning("PXSound2D: not found audio clip " + std::string(clipName));
        return;
    }
    PlayEffectOneShot(clip, st);
}

void PXSound2D::PlayEffectOneShot(const Clip& clip, const SoundBaseInfo* st) {
    if (!s_instance || MuteSoundEffect() || !clip) return;
    // One-shots borrow the music source. Only the volume of the record counts here: delay, fades
    // and looping are not applied, and there is no id to stop the sound by.
    s_instance->m_bgAudioSource->PlayOneShot(clip, CheckOrSetDefault(st).Volume);
}

// Takes over an idle channel if one is found and adds a new source otherwise. Either way the
// channel is stored under a fresh id, so an id kept from its earlier sound no longer matches and
// cannot stop or pause the new one.
int PXSound2D::PlayNewEffect(const Clip& clip, const SoundBaseInfo* st) {
    SoundBaseInfo info = CheckOrSetDefault(st);
    const double now = platform::Time::RealtimeSinceStartup();

    PlayingEffectInfo channel;
    bool reused = false;
    for (auto it = m_allEffectDict.begin(); it != m_allEffectDict.end(); ++it) {
        const PlayingEffectInfo& idle = it->second;
        SoundSource* source = idle.Source.Get();
        // Silence alone does not make a channel free: a paused one must keep its sound, and one
        // started a moment ago gets EFFECT_MIN_PLAY_TIME before silence counts as the end.
        if (source && !source->IsPlaying() && !idle.IsPause && now - idle.StartTime > EFFECT_MIN_PLAY_TIME) {
            channel = std::move(it->second);
            // The channel is moved out before the erase, which ends the life of the entry that
            // idle refers to; the loop has to stop here.
            m_allEffectDict.erase(it);
            reused = true;
            break;
        }
    }
    if (!reused) {
        channel.Source = GetNode()->AddComponent<SoundSource>();
        channel.IsPause = false;
        // The size is taken before this channel is added. With a pool size of 3, channels made at
        // sizes 0, 1 and 2 would belong to the pool, and one made at size 3 would be an extra that
        // is destroyed after use.
        channel.IsInPool = int(m_allEffectDict.size()) < EFFECT_SOURCE_POOL_SIZE;
    }

    channel.StartTime = now;
    channel.KeyEffectId = ++m_lastEffectId;
    SoundSource& source = *channel.Source;
    source.SetLoop(info.IsLoop);
    GiveClip(source, clip);
    // The sound starts silent and its fade waits for the same delay, so the volume begins to rise
    // when playback begins. A fade left from the channel's earlier sound has to be killed, or two
    // tweens would set one volume.
    source.SetVolume(0);
    source.PlayDelayed(info.Delay);
    channel.Fade.Kill();
    channel.Fade =
        FadeVolume(source, info.Volume, info.FadeInTime, GetEase(info.FadeInCurveId)).SetDelay(info.Delay);
    // Moved only after the fade has read its values. The channel keeps the record because
    // DoStopEffect needs its fade-out time and curve.
    channel.SoundInfo = std::move(info);

    const int id = channel.KeyEffectId;
    m_allEffectDict.emplace(id, std::move(channel));
    return id;
}

// --- Stopping, pausing, queries ---

void PXSound2D::StopEffect(int effectId, bool isImmediate) {
    if (effectId < 0 || !s_instance) return;
    s_instance->DoStopEffect(effectId, isImmediate);
}

void PXSound2D::StopSoundEffect(std::string_view soundKey) {
    auto found = s_soundIds.find(soundKey);
    if (found != s_soundIds.end()) StopSoundEffect(found->second);
}

void PXSound2D::StopAllEffect(bool isImmediate) {
    if (s_instance) s_instance->DoStopAllEffect(isImmediate);
}

void PXSound2D::DoStopEffect(int effectId, bool isImmediate) {
    auto found = m_allEffectDict.find(effectId);
    if (found == m_allEffectDict.end()) return;
    PlayingEffectInfo& channel = found->second;
    // A stopped channel must not stay marked as paused, or it would never be reused or swept.
    channel.IsPause = false;
    if (isImmediate || !channel.Source) {
        StopChannelNow(effectId);
        return;
    }
    channel.Fade.Kill();
    // The callback holds the id and not the channel, which may have been erased or taken for
    // another sound by then. In that case StopChannelNow finds no entry and does nothing.
    channel.Fade = FadeVolume(*channel.Source, 0, channel.SoundInfo.FadeOutTime,
                              GetEase(channel.SoundInfo.FadeOutCurveId))
                       .OnComplete([effectId] {
                           if (s_instance) s_instance->StopChannelNow(effectId);
                       });
}

void PXSound2D::StopChannelNow(int effectId) {
    auto found = m_allEffectDict.find(effectId);
    if (found == m_allEffectDict.end()) return;
    PlayingEffectInfo& channel = found->second;
    // A fade still running would stop whatever the channel plays next.
    channel.Fade.Kill();
    // A pooled channel stays in the map under its old id, silent and without a clip, until
    // PlayNewEffect takes it. An extra channel loses both its source and its entry.
    if (SoundSource* source = channel.Source.Get()) {
        source->Stop();
        source->SetClip(nullptr);
        if (channel.IsInPool) return;
        platform::SceneManager::Destroy(source);
    } else if (channel.IsInPool) {
        return;
    }
    m_allEffectDict.erase(found);
}

void PXSound2D::DoStopAllEffect(bool isImmediate) {
    // The ids are copied first because an immediate stop can erase entries, which would break a
    // loop running over the map itself.
    std::vector<int> ids;
    ids.reserve(m_allEffectDict.size());
    for (const auto& entry : m_allEffectDict)
        ids.push_back(entry.first);
    for (int id : ids)
        DoStopEffect(id, isImmediate);
}

// The pointer leads into the map, so it must not be kept across calls that start, stop or sweep
// effects.
PXSound2D::PlayingEffectInfo* PXSound2D::QueryEffect(int effectId) {
    auto found = m_allEffectDict.find(effectId);
    return found == m_allEffectDict.end() ? nullptr : &found->second;
}

PXSound2D::PlayingEffectInfo* PXSound2D::FindEffect(int effectId) {
    return s_instance ? s_instance->QueryEffect(effectId) : nullptr;
}

PXSound2D::PlayingEffectInfo* PXSound2D::GetAudioInfo(std::string_view soundKey) {
    auto found = s_soundIds.find(soundKey);
    return found == s_soundIds.end() ? nullptr : FindEffect(found->second);
}

// Empty pieces are kept and there is at least one piece: "a::b" gives "a", "" and "b", and an
// empty text gives one empty string. ChooseClip and RandomName rely on this when they take an
// entry without testing the count.
std::vector<std::string> PXSound2D::SplitList(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        // Leaving here also matters for the next step: npos + 1 wraps to 0, so nothing would be
        // removed and the loop would not end.
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string PXSound2D::RandomName(std::string_view names) {
    std::vector<std::string> entries = SplitList(names, ':');
    return std::move(entries[std::size_t(platform::Random::Range(0, int(entries.size())))]);
}

bool PXSound2D::IsPlaying(int effectId) {
    const PlayingEffectInfo* channel = FindEffect(effectId);
    const SoundSource* source = channel ? channel->Source.Get() : nullptr;
    return source && source->IsPlaying();
}

bool PXSound2D::IsPlaySoundEffect(std::string_view soundKey) {
    auto found = s_soundIds.find(soundKey);
    return found != s_soundIds.end() && IsPlaying(found->second);
}

void PXSound2D::PauseEffect(int effectId) {
    PlayingEffectInfo* channel = FindEffect(effectId);
    if (!channel) return;
    if (channel->Source) channel->Source->Pause();
    // The flag keeps the silent channel from being reused or swept until ResumeEffect or a stop
    // clears it.
    channel->IsPause = true;
}

void PXSound2D::PauseEffect(std::string_view soundKey) {
    if (auto found = s_soundIds.find(soundKey); found != s_soundIds.end()) PauseEffect(found->second);
}

void PXSound2D::ResumeEffect(int effectId) {
    PlayingEffectInfo* channel = FindEffect(effectId);
    if (!channel) return;
    if (channel->Source) channel->Source->Play();
    channel->IsPause = false;
}

void PXSound2D::ResumeEffect(std::string_view soundKey) {
    if (auto found = s_soundIds.find(soundKey); found != s_soundIds.end()) ResumeEffect(found->second);
}

// --- Background music ---

void PXSound2D::RecordBackground(const std::string& name, const SoundBaseInfo& st) {
    // Name and record are set together: the name keeps the same track from being restarted, and
    // the record supplies the fade-out values for stopping and pausing.
    s_lastPlayingBgMusicName = name;
    s_lastPlayingBgInfo = st;
}

void PXSound2D::KillBackgroundFade() {
    m_bgFade.Kill();
}

void PXSound2D::PlayBackground(const SoundBaseInfo& st) {
    PlayBackgroundMusic(PXSound2D::RandomName(st.Name), st);
}

void PXSound2D::PlayBackgroundMusic(std::string_view clipName, const SoundBaseInfo& st) {
    // Asking for the current track lets it run on without a restart. StopBackgroundMusic clears
    // the name, after which the same track can be asked for again.
    if (clipName == s_lastPlayingBgMusicName) return;
    Clip clip = LoadAudioClip(clipName);
    Log::Info("PlayBackgroundMusic " + audioClipPathPrefix + std::string(clipName));
    if (!clip) {
        Log::Info("PXSound2D: not found audio clip " + std::string(clipName));
        return;
    }
    // Recorded only once the clip is found, so a missing file leaves the current music and its
    // record as they were.
    RecordBackground(std::string(clipName), st);
    PlayBackgroundMusic(clip, st);
}

void PXSound2D::PlayBackgroundMusic(const Clip& clip, const SoundBaseInfo& st) {
    if (!s_instance) return;
    SoundSource& music = *s_instance->m_bgAudioSource;
    // This must come before the new clip: a fade-out still running from StopBackgroundMusic would
    // stop the source when it completes, and with it the new track.
    s_instance->KillBackgroundFade();
    GiveClip(music, clip);
    music.PlayDelayed(st.Delay);
    music.SetVolume(0);
    s_instance->m_bgFade =
        FadeVolume(music, st.Volume, st.FadeInTime, GetEase(st.FadeInCurveId)).SetDelay(st.Delay);
    // Muted music is still started, with the source's own mute set, so SetMuteBackground can later
    // let it be heard without starting it again.
    if (MuteBackground()) music.SetMute(true);
}

void PXSound2D::PlayBackgroundMusic() {
    if (s_instance) s_instance->m_bgAudioSource->Play();
}

Routine PXSound2D::PlayBackgroundAsync(SoundBaseInfo st) {
    const std::string name = PXSound2D::RandomName(st.Name);
    if (name == s_lastPlayingBgMusicName) co_return;
    Clip clip;
    co_await LoadAudioClip(name, [&clip](Clip loaded) { clip = std::move(loaded); });
    Log::Info("PlayBackgroundMusic " + audioClipPathPrefix + name);
    if (!clip) {
        Log::Info("PXSound2D: not found audio clip " + name);
        co_return;
    }
    // Until the load is over the earlier track remains the recorded one, and calls made meanwhile
    // use its fade values.
    RecordBackground(name, st);
    PlayBackgroundMusic(clip, st);
}

void PXSound2D::StopBackgroundMusic() {
    if (!s_instance || !s_lastPlayingBgInfo) return;
    // The name is cleared at once and not at the end of the fade, so the same track can be
    // requested while it is still fading out. The record is moved to a local because the fade
    // needs its values after the reset.
    s_lastPlayingBgMusicName.clear();
    const SoundBaseInfo info = std::move(*s_lastPlayingBgInfo);
    s_lastPlayingBgInfo.reset();
    SoundSource& music = *s_instance->m_bgAudioSource;
    s_instance->KillBackgroundFade();
    Handle<SoundSource> handle(&music);
    s_instance->m_bgFade =
        FadeVolume(music, 0, info.FadeOutTime, GetEase(info.FadeOutCurveId)).OnComplete([handle] {
            if (handle) handle->Stop();
        });
}

void PXSound2D::PauseBackgroundMusic() {
    if (s_instance) s_instance->m_bgAudioSource->Pause();
}

void PXSound2D::ResumeBackgroundMusic() {
    if (s_instance) s_instance->m_bgAudioSource->UnPause();
}

void PXSound2D::FadePauseBackgroundMusic(float fadeTime) {
    if (!s_instance || !s_lastPlayingBgInfo) return;
    SoundSource& music = *s_instance->m_bgAudioSource;
    // The kill has to come before the volume is read. If a pausing fade is already under way, its
    // OnKill puts the full volume back; read earlier, a level of 0.3 on the way down from 1 would
    // be remembered as the normal one.
    s_instance->KillBackgroundFade();
    const float volume = music.Volume();
    // A time of 0 asks for the fade-out time of the recorded track.
    if (fadeTime == 0) fadeTime = s_lastPlayingBgInfo->FadeOutTime;
    Handle<SoundSource> handle(&music);
    // The volume comes back also when a later operation cuts the fade short.
    s_instance->m_bgFade = FadeVolume(music, 0, fadeTime, GetEase(s_lastPlayingBgInfo->FadeOutCurveId))
                               .OnComplete([handle] {
                                   if (handle) handle->Pause();
                               })
                               .OnKill([handle, volume] {
                                   if (handle) handle->SetVolume(volume);
                               });
}

void PXSound2D::FadeResumeBackgroundMusic(float fadeTime) {
    if (!s_instance || !s_lastPlayingBgInfo) return;
    SoundSource& music = *s_instance->m_bgAudioSource;
    s_instance->KillBackgroundFade();
    // The pausing fade has put the volume back by now, so this is the level to climb to. It is set
    // to 0 before UnPause so that the music does not come back with a burst at full level.
    const float target = music.Volume();
    music.SetVolume(0);
    music.UnPause();
    if (fadeTime == 0) fadeTime = s_lastPlayingBgInfo->FadeOutTime;
    Handle<SoundSource> handle(&music);
    s_instance->m_bgFade = FadeVolume(music, target, fadeTime, GetEase(s_lastPlayingBgInfo->FadeOutCurveId))
                               .OnComplete([handle] {
                                   if (handle) handle->UnPause();
                               });
}

void PXSound2D::SetBackgroundMusicVolume(float volume) {
    if (s_instance) s_instance->m_bgAudioSource->SetVolume(volume);
}

void PXSound2D::SetBackgroundFade(bool isUseVolume, float volume, float /*frequency*/) {
    if (!s_instance) {
        Log::Warning("SetBackgroundFade instance is null");
        return;
    }
    SoundSource& music = *s_instance->m_bgAudioSource;
    // There are two ways to push the music back: set a lower volume and keep the old one for
    // RemoveBackgroundFade, or leave the volume alone and sweep a low-pass filter down to
    // kMuffleCutoff.
    if (isUseVolume) {
        s_instance->currentVolume = music.Volume();
        music.SetVolume(volume);
        return;
    }
    music.SetLowPass(true);
    Handle<SoundSource> handle(&music);
    // The sweep has its own tween beside m_bgFade, so muffling the music does not cut short a
    // volume fade.
    s_instance->m_cutoffFade.Kill();
    s_instance->m_cutoffFade =
        Tweens::To<float>([handle] { return handle ? handle->LowPassCutoff() : kMuffleCutoff; },
                          [handle](float hertz) {
                              if (handle) handle->SetLowPassCutoff(hertz);
                          },
                          kMuffleCutoff, kMuffleSeconds)
            .SetTarget(Handle<platform::Object>(&music));
}

void PXSound2D::RemoveBackgroundFade() {
    if (!s_instance) {
        Log::Warning("RemoveBackgroundFade instance is null");
        return;
    }
    SoundSource& music = *s_instance->m_bgAudioSource;
    music.SetVolume(s_instance->currentVolume);
    if (music.LowPass()) {
        // The filter goes away with its sweep; the next one starts open again.
        s_instance->m_cutoffFade.Kill();
        music.SetLowPass(false);
        music.SetLowPassCutoff(kOpenFilterCutoff);
    }
}

// --- Positional effects ---

void PXSound2D::PlaySoundEffect3D(platform::Node& node, const SoundBaseInfo& st, float minDis, float maxDis,
                                  int audioSourceIndex) {
    std::vector<SoundSource*> sources = node.GetComponents<SoundSource>();
    // A valid index reuses that source of the node, and any other value adds one. On a node with
    // two sources, 1 takes the second, while -1 or 2 adds a third.
    SoundSource* source = audioSourceIndex >= 0 && audioSourceIndex < int(sources.size())
                              ? sources[std::size_t(audioSourceIndex)]
                              : node.AddComponent<SoundSource>();
    const std::string entry = PXSound2D::RandomName(st.Name);
    Clip clip = LoadAudioClip(entry);
    if (!clip) Log::Warning("PXSound2D: not found audio clip " + entry);
    // A missing clip is passed on too, so the source does not keep its earlier sound; the settings
    // below still apply, but nothing is played.
    GiveClip(*source, clip);
    source->SetLoop(st.IsLoop);
    source->SetVolume(st.Volume);
    source->SetSpatial(true);
    source->SetDistanceRange(minDis, maxDis);
    source->FollowNode();
    if (clip) source->PlayDelayed(st.Delay);
}

void PXSound2D::StopSoundEffect3D(platform::Node& node, int audioSourceIndex) {
    std::vector<SoundSource*> sources = node.GetComponents<SoundSource>();
    // The index -1 stops every source on the node, including ones added by other code. Any other
    // index outside the list is ignored.
    if (audioSourceIndex == -1) {
        for (SoundSource* source : sources)
            source->Stop();
    } else if (audioSourceIndex >= 0 && audioSourceIndex < int(sources.size())) {
        sources[std::size_t(audioSourceIndex)]->Stop();
    }
}

// --- Mute switches ---

bool PXSound2D::Mute() {
    return PlayerPrefs::GetInt(kMuteKey, 0) == 1;
}

void PXSound2D::SetMute(bool mute) {
    // The stored value changes before the subscribers are called, so one that asks Mute() already
    // gets the new state.
    PlayerPrefs::SetInt(kMuteKey, mute ? 1 : 0);
    PlayerPrefs::Save();
    platform::AudioListener::SetVolume(mute ? 0.0f : 1.0f);
    // A copy, so subscribers may unsubscribe while they are told.
    const auto callbacks = s_muteCallbacks;
    for (const auto& [id, callback] : callbacks)
        callback(mute);
}

bool PXSound2D::MuteSoundEffect() {
    // The stored switch is read once and then answered from memory, as each effect play asks for
    // it. The setter fills the same cache, so the two agree.
    if (!muteSoundEffectGetted) {
        muteSoundEffect = PlayerPrefs::GetInt(kMuteEffectKey, 0) == 1;
        muteSoundEffectGetted = true;
    }
    return muteSoundEffect;
}

// This only turns away later plays; effects already sounding run to their end.
void PXSound2D::SetMuteSoundEffect(bool mute) {
    muteSoundEffect = mute;
    muteSoundEffectGetted = true;
    PlayerPrefs::SetInt(kMuteEffectKey, mute ? 1 : 0);
    PlayerPrefs::Save();
}

bool PXSound2D::MuteBackground() {
    if (!muteBackgroundGetted) {
        muteBackground = PlayerPrefs::GetInt(kMuteBackgroundKey, 0) == 1;
        muteBackgroundGetted = true;
    }
    return muteBackground;
}

void PXSound2D::SetMuteBackground(bool mute) {
    muteBackground = mute;
    muteBackgroundGetted = true;
    PlayerPrefs::SetInt(kMuteBackgroundKey, mute ? 1 : 0);
    PlayerPrefs::Save();
    // The source keeps playing while muted, so the music is silenced or heard again at once.
    if (s_instance) s_instance->m_bgAudioSource->SetMute(mute);
}

int PXSound2D::AddOnMuteCallback(std::function<void(bool)> callback) {
    // Ids count upwards and Reset clears the table without rewinding the counter, so an id from
    // before a Reset cannot remove a newer callback.
    s_muteCallbacks.emplace(++s_lastMuteCallbackId, std::move(callback));
    return s_lastMuteCallbackId;
}

void PXSound2D::RemoveOnMuteCallback(int id) {
    s_muteCallbacks.erase(id);
}

// --- Listener ---

void PXSound2D::CreateAudioListener() {
    if (s_instance && !s_instance->m_audioListener)
        s_instance->m_audioListener = s_instance->GetNode()->AddComponent<SoundListener>();
}

void PXSound2D::RemoveAudioListener() {
    if (!s_instance || !s_instance->m_audioListener) return;
    platform::SceneManager::Destroy(s_instance->m_audioListener);
    // Cleared so that CreateAudioListener can add a new one later.
    s_instance->m_audioListener = nullptr;
}

// --- Life ---

void PXSound2D::Reset() {
    // Returns the static state to its beginnings, so the mute switches and the language folder are
    // read again on next use. The live engine, its channels and its running fades are not touched.
    s_muteCallbacks.clear();
    s_soundIds.clear();
    s_soundOrderIds.clear();
    s_localization_audio_path.reset();
    s_lastPlayingBgMusicName.clear();
    s_lastPlayingBgInfo.reset();
    muteSoundEffect = muteBackground = false;
    muteSoundEffectGetted = muteBackgroundGetted = false;
}

void PXSound2D::Awake() {
    if (s_instance) return;  // a second engine stays inert
    s_instance = this;
    ++s_engineSerial;
    // The root is kept and not just this node, so the whole tree above the engine survives a scene
    // change.
    platform::SceneManager::DontDestroyOnLoad(GetNode()->Root());
    if (!m_audioListener) m_audioListener = GetNode()->AddComponent<SoundListener>();
    platform::AudioListener::SetVolume(Mute() ? 0.0f : 1.0f);
    // Static methods use this source without a null test once s_instance is set, so it has to be
    // created in the same call.
    m_bgAudioSource = GetNode()->AddComponent<SoundSource>();
    m_bgAudioSource->SetLoop(true);
    m_bgAudioSource->SetMute(MuteBackground());
}

void PXSound2D::Start() {
    // An engine that stayed inert in Awake has no channels to sweep.
    if (s_instance == this) StartCoroutine(SweepIdleChannels());
}

Routine PXSound2D::SweepIdleChannels() {
    for (;;) {
        co_await platform::WaitForSeconds(1);
        CheckEffectAudioSource();
    }
}

void PXSound2D::CheckEffectAudioSource() {
    if (m_allEffectDict.size() < 3) return;
    const double now = platform::Time::RealtimeSinceStartup();
    std::vector<int> idle;
    for (auto& [id, channel] : m_allEffectDict) {
        SoundSource* source = channel.Source.Get();
        // Only extra channels are removed; pooled ones stay for reuse. An extra whose source is
        // already gone passes the next test too, so its entry is dropped.
        if (channel.IsInPool || channel.IsPause || now - channel.StartTime <= EFFECT_MIN_PLAY_TIME) continue;
        if (source && source->IsPlaying()) continue;
        channel.Fade.Kill();
        platform::SceneManager::Destroy(source);
        idle.push_back(id);
    }
    // Erasing waits until the loop over the map is done. A key that still names a removed id does
    // no harm to lookups, which then find no channel.
    for (int id : idle)
        m_allEffectDict.erase(id);
}

// The ids and the music name belong to this engine's channels; a later engine starts afresh.
void PXSound2D::OnDestroy() {
    // An inert second engine must not clear the state of the live one when it goes.
    if (s_instance != this) return;
    s_instance = nullptr;
    s_soundIds.clear();
    s_lastPlayingBgMusicName.clear();
    s_lastPlayingBgInfo.reset();
    // Fades are killed with the engine so that none goes on driving its sources. The play order in
    // s_soundOrderIds is kept, so sequences go on under a later engine.
    m_bgFade.Kill();
    m_cutoffFade.Kill();
    for (auto& [id, channel] : m_allEffectDict)
        channel.Fade.Kill();
}
