/*
 * Looks up localised texts, plays sounds by table key, and forwards ad calls to whatever services
 * are installed. A sound play goes from the effect switch to the table row, picks one clip entry,
 * applies the row's exclusions, loads the clip and hands it to PXSound2D. Plays other than
 * one-shots leave their id in s_soundIds, and the stop, pause, resume and is-playing calls by key
 * depend on that entry. Ids are paired with the engine's serial, so an entry from an earlier
 * engine is ignored.
 */
#include "core/define/Common.h"

#include "audio/PXSound2D.h"
#include "base/settings/SettingReader.h"
#include "core/define/AdServices.h"
#include "core/sound/Voice.h"
#include "core/tables/SoundTemplate.h"
#include "core/tables/StringsTemplate.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace {

// Languages with their own column, by the lower-case name of the language; every other language
// (Arabic included: its column is never shown) reads English.
constexpr std::array<std::pair<std::string_view, std::string StringsTemplate::*>, 10> kLanguageColumns{{
    {"chinese", &StringsTemplate::text_zh},
    {"chinesetraditional", &StringsTemplate::text_cht},
    {"japanese", &StringsTemplate::text_jp},
    {"korean", &StringsTemplate::text_kr},
    {"french", &StringsTemplate::text_fr},
    {"german", &StringsTemplate::text_de},
    {"russian", &StringsTemplate::text_ru},
    {"vietnamese", &StringsTemplate::text_vi},
    {"italian", &StringsTemplate::text_it},
    {"portuguese", &StringsTemplate::text_br},
}};

// Built on first use and then kept, so a later change of the language setting shows here only
// after s_localization_audio_path is reset. The path serves the missing-clip warning below; it
// does not choose the clip that is loaded.
const std::string& LocalizationAudioPath() {
    if (!Common::s_localization_audio_path) {
        const MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
        const auto language = settings ? settings->Language : MOSSA::SettingAsset().Language;
        Common::s_localization_audio_path =
            Common::s_default_audio_path + std::string(platform::Device::LanguageName(language)) + "/";
    }
    return *Common::s_localization_audio_path;
}

}  // namespace

std::string Common::GetString(std::string_view key, platform::SystemLanguage language) {
    const StringsTemplate* row = StringsTemplate::Tem(key);
    if (!row) return {};
    std::string name(platform::Device::LanguageName(language));
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    auto column = std::find_if(kLanguageColumns.begin(), kLanguageColumns.end(),
                               [&](const auto& entry) { return entry.first == name; });
    if (column == kLanguageColumns.end()) return row->text_en;
    const std::string& text = row->*(column->second);
    // A listed language whose column is empty falls back too, so an untranslated row still shows
    // its English text.
    return text.empty() ? row->text_en : text;
}

// Without a settings record (its absence is logged by the reader) texts are shown in English.
std::string Common::GetString(std::string_view key) {
    const MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    return GetString(key, settings ? settings->Language : platform::SystemLanguage::English);
}

// --- Sounds ---

void Common::PlayBackground(std::string_view key) {
    if (!Voice::GetMusic()) return;
    const SoundTemplate* row = SoundTemplate::Tem(key);
    if (!row) {
        platform::Log::Warning("not found SoundEffect key:" + std::string(key));
        return;
    }
    MOSSA::SoundBaseInfo st;
    st.Key = st.Name = PXSound2D::RandomName(row->Name);
    st.Volume = 1;
    PXSound2D::PlayBackgroundMusic(st.Name, st);
}

int Common::PlaySoundEffect(std::string_view key) {
    if (!Voice::GetVoice()) return -1;
    const SoundTemplate* row = SoundTemplate::Tem(key);
    if (!row) {
        platform::Log::Warning("not found SoundEffect key:" + std::string(key));
        return -1;
    }
    return PlaySoundEffect(key, row->Delay, row->IsLoop, row->Volume, false, row);
}

void Common::PlaySoundEffectOneShot(std::string_view key) {
    if (!Voice::GetVoice()) return;
    const SoundTemplate* row = SoundTemplate::Tem(key);
    if (!row) {
        platform::Log::Warning("not found SoundEffect key:" + std::string(key));
        return;
    }
    PlaySoundEffect(key, row->Delay, row->IsLoop, row->Volume, true, row);
}

int Common::PlaySoundEffect(std::string_view key, float delay, bool isLoop, float volume, bool bOneShot,
                            const SoundTemplate* row) {
    // The switch and the row are checked again because this overload can be called directly, with
    // row null.
    if (!Voice::GetVoice()) return -1;
    if (!row) row = SoundTemplate::Tem(key);
    if (!row) {
        platform::Log::Warning("not found SoundEffect key:" + std::string(key));
        return -1;
    }
    const std::string entry = PXSound2D::RandomName(row->Name);
    if (entry.empty()) {
        platform::Log::Warning("没有指定的音效资源-播放失败:" + std::string(key));
        return -1;
    }
    // Refusal comes before stopping others, so a refused play leaves the running sounds alone.
    // With "a,b" in MutexSoundID, either key still playing is enough to refuse.
    if (!row->MutexSoundID.empty())
        for (const std::string& other : PXSound2D::SplitList(row->MutexSoundID, ','))
            if (IsPlaySoundEffect(other)) {
                platform::Log::Info("播放声音失败[被互斥掉了!]: " + std::string(key));
                return -1;
            }
    if (!row->MutexAndStopSoundID.empty())
        for (const std::string& other : PXSound2D::SplitList(row->MutexAndStopSoundID, ','))
            StopSoundEffect(other);

    PXSound2D::Clip clip = PXSound2D::LoadAudioClip(entry);
    if (!clip) {
        platform::Log::Warning(fmt::format("未找到  Audio Clip :{0} 和 {1}", LocalizationAudioPath() + entry,
                                           s_default_audio_path + entry));
        return -1;
    }
    MOSSA::SoundBaseInfo st;
    st.Key = st.Name = entry;
    st.Volume = volume;
    // A one-shot ignores delay and isLoop and gets no entry in s_soundIds, so by itself it neither
    // blocks another sound nor can be stopped by key; its -1 does not mean failure.
    if (bOneShot) {
        PXSound2D::PlayEffectOneShot(clip, &st);
        return -1;
    }
    st.IsLoop = isLoop;
    st.Delay = delay;
    const int id = PXSound2D::PlayEffect(clip, &st);
    if (id == -1) return -1;
    // A second play of the same key replaces the first id: after ids 5 and 6, stopping by key
    // reaches only 6.
    s_soundIds.insert_or_assign(std::string(key), KeyedEffect{id, PXSound2D::EngineSerial()});
    return id;
}

int Common::KeyedEffectId(std::string_view key) {
    auto found = s_soundIds.find(key);
    // An entry with id 3 from engine 1 is not used while engine 2 runs, since id 3 there may be a
    // different sound.
    if (found == s_soundIds.end() || !PXSound2D::Instance() ||
        found->second.Engine != PXSound2D::EngineSerial())
        return -1;
    return found->second.Id;
}

bool Common::IsPlaySoundEffect(std::string_view key) {
    const int id = KeyedEffectId(key);
    // The entry stays after the sound has ended, so a known id alone does not prove that it is
    // playing.
    return id != -1 && PXSound2D::IsPlaying(id);
}

void Common::StopSoundEffect(std::string_view key) {
    if (const int id = KeyedEffectId(key); id != -1) StopSoundEffect(id);
}

void Common::StopSoundEffect(int id) {
    PXSound2D::StopSoundEffect(id);
}

void Common::PauseEffect(std::string_view key) {
    if (const int id = KeyedEffectId(key); id != -1) PauseEffect(id);
}

void Common::PauseEffect(int id) {
    PXSound2D::PauseEffect(id);
}

void Common::ResumeEffect(std::string_view key) {
    if (const int id = KeyedEffectId(key); id != -1) ResumeEffect(id);
}

void Common::ResumeEffect(int id) {
    PXSound2D::ResumeEffect(id);
}

bool Common::IsMaxSDKInitialized() {
    // Calling an empty std::function throws, so the slot is tested before the call; without a
    // service the answer is false.
    return AdServices::IsMaxSDKInitialized && AdServices::IsMaxSDKInitialized();
}

void Common::ShowBanner(AdsPosition adPos) {
    s_lastAdPos = adPos;
    // With no IsBannerReady installed the load is skipped, but the show below is still requested.
    if (AdServices::IsBannerReady && !AdServices::IsBannerReady()) {
        platform::Log::Info("ShowBanner!!!!");
        if (AdServices::LoadBanner) AdServices::LoadBanner();
    }
    if (AdServices::ShowBanner) AdServices::ShowBanner();
}

void Common::ShowInterstitial() {
    if (AdServices::ShowInterstitial) AdServices::ShowInterstitial();
}
