/*
 * Holds the player's clothes and pet records in memory and keeps them, along with progress, coins
 * and settings, in PlayerPrefs. Init fills the two records, from stored JSON or from defaults, and
 * most operations on them call it first. A change to a record goes through memory and is then
 * written back as a whole. The counters have no copy in memory and are read from the store on each
 * call. Dressing also sends an event, so listeners learn of a new outfit or pet after it has been
 * saved.
 */
#include "core/data/PlayerData.h"

#include "core/define/ConstantDefine.h"
#include "core/define/GenderType.h"
#include "core/event/EventListenerManager.h"
#include "core/tables/ClothTemplate.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

#include <optional>

using platform::Log;
using platform::PlayerPrefs;

namespace {

bool sIsInit = false;
// Empty until Init has run and again after Reset; code that dereferences a record calls Init
// beforehand.
std::optional<PlayerSkinInfo> sSkinInfo;
std::optional<PlayerPetInfo> sPetInfo;
std::function<void(std::string_view)> sMilestoneSender;

// Writes and saves in one step, so the value does not wait for a later save.
void SetSaved(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

// A stored record text that cannot be read is kept, never overwritten: under "<key>.Unreadable", or a
// numbered key when an earlier, different text already sits there.
void KeepUnreadable(std::string_view key, const std::string& text, const std::string& error) {
    std::string backupKey = std::string(key) + ".Unreadable";
    // Stops at a free key or at one already holding the same text, so reading the same damaged
    // record at each start does not pile up copies. If ".Unreadable" holds another text,
    // ".Unreadable.2" is tried next.
    for (int number = 2; PlayerPrefs::HasKey(backupKey) && PlayerPrefs::GetString(backupKey) != text;
         ++number)
        backupKey = std::string(key) + ".Unreadable." + std::to_string(number);
    PlayerPrefs::SetString(backupKey, text);
    Log::Error(
        "PlayerData: \"{}\" cannot be read ({}); it is kept under \"{}\" and the default record is used", key,
        error, backupKey);
}

}  // namespace

// Replaces the earlier sender; an empty function turns sending off.
void PlayerData::SetRewardVideoMilestoneSender(std::function<void(std::string_view token)> sender) {
    sMilestoneSender = std::move(sender);
}

// --- Lifecycle ---

void PlayerData::Init() {
    if (sIsInit) return;
    // A missing flag reads as 0 and means a first run, which starts from the default records.
    if (PlayerPrefs::GetInt(ConstantDefine::FIRST_RUN) != 0) {
        LoadSkinInfo();
        LoadPetInfo();
    } else {
        InitSkinInfo();
        InitPetInfo();
        // Set after both default records have been stored, so the flag does not announce records
        // that were never written.
        PlayerPrefs::SetInt(ConstantDefine::FIRST_RUN, 1);
    }
    sIsInit = true;
}

bool PlayerData::IsInit() {
    return sIsInit;
}

// Forgets only the copies in memory. The stored texts remain, and the next Init reads them again;
// the milestone sender is kept.
void PlayerData::Reset() {
    sIsInit = false;
    sSkinInfo.reset();
    sPetInfo.reset();
}

// Null before Init. The pointer refers to the shared record and becomes invalid after Reset.
PlayerSkinInfo* PlayerData::SkinInfo() {
    return sSkinInfo ? &*sSkinInfo : nullptr;
}
PlayerPetInfo* PlayerData::PetInfo() {
    return sPetInfo ? &*sPetInfo : nullptr;
}

// --- Clothes ---

bool PlayerData::CheckSkinOwn(int index) {
    // Does not call Init; while no record is loaded the answer is true.
    return !sSkinInfo || sSkinInfo->CheckSkinIsOwn(index);
}

void PlayerData::AddOwnSkin(int index) {
    Init();
    sSkinInfo->AddOwnSkin(index);
    SaveSkinInfo();
}

void PlayerData::GetNewSkin(int id, const std::function<void()>& fun) {
    AddOwnSkin(id);
    DressSkin(id, fun);
}

// Puts a cloth on the boy or the girl, as its table entry says. Saving and the event happen only
// on a real change, but fun is called in every case, even for an unknown id, so a caller waiting
// for it can continue.
void PlayerData::DressSkin(int id, const std::function<void()>& fun) {
    Init();
    if (const ClothTemplate* cloth = ClothTemplate::Tem(id); !cloth) {
        Log::Error("PlayerData: cloth {} is not in the cloth table; nothing is put on", id);
    } else if (cloth->Gender == static_cast<int>(GenderType::Boy)) {
        if (id != sSkinInfo->CurrentBoySkinIndex) {
            sSkinInfo->SetCurrentBoySkinIndex(id);
            SaveSkinInfo();
            EventListenerManager::SendEvent(ConstantDefine::CHANGE_SKIN, id);
        }
    } else if (id != sSkinInfo->CurrentGirlSkinIndex) {
        sSkinInfo->SetCurrentGirlSkinIndex(id);
        SaveSkinInfo();
        EventListenerManager::SendEvent(ConstantDefine::CHANGE_SKIN, id);
    }
    if (fun) fun();
}

// Saves the choice without sending CHANGE_SKIN; DressSkin is the way that informs listeners.
void PlayerData::SetCurrentBoySkinIndex(int index) {
    Init();
    sSkinInfo->SetCurrentBoySkinIndex(index);
    SaveSkinInfo();
}

void PlayerData::SetCurrentGirlSkinIndex(int index) {
    Init();
    sSkinInfo->SetCurrentGirlSkinIndex(index);
    SaveSkinInfo();
}

int PlayerData::GetCurrentBoySkinIndex() {
    Init();
    return sSkinInfo->GetCurrentBoySkinIndex();
}

int PlayerData::GetCurrentGirlSkinIndex() {
    Init();
    return sSkinInfo->GetCurrentGirlSkinIndex();
}

// --- Pets ---

bool PlayerData::CheckPetOwn(int index) {
    // As with clothes, true while no record is loaded.
    return !sPetInfo || sPetInfo->CheckSkinIsOwn(index);
}

void PlayerData::AddOwnPet(int index) {
    Init();
    sPetInfo->AddOwnPet(index);
    SavePetInfo();
}

void PlayerData::GetNewPet(int id, const std::function<void()>& fun) {
    AddOwnPet(id);
    DressPet(id, fun);
}

// Like DressSkin, but without a table lookup, so the id is taken as given.
void PlayerData::DressPet(int id, const std::function<void()>& fun) {
    Init();
    if (id != sPetInfo->CurrentPetIndex) {
        sPetInfo->SetCurrentPetIndex(id);
        SavePetInfo();
        EventListenerManager::SendEvent(ConstantDefine::CHANGE_PET, id);
    }
    if (fun) fun();
}

void PlayerData::SetCurrentPetIndex(int index) {
    Init();
    sPetInfo->SetCurrentPetIndex(index);
    SavePetInfo();
}

int PlayerData::GetCurrentPetIndex() {
    Init();
    return sPetInfo->GetCurrentPetIndex();
}

// --- Progress and counters ---

int PlayerData::CurrentLevelIndex() {
    // A missing value counts as level 1.
    const int stored = PlayerPrefs::GetInt(ConstantDefine::CURRENT_LEVEL_INDEX, 1);
    if (stored >= 1 && stored <= ConstantDefine::MaxLevelCount) return stored;
    // A damaged or foreign value would leave the game without a level to load: play the first one and
    // leave the store as it is until a level is won.
    static std::optional<int> reported;
    // Logs once for each new bad value, as this getter may be called often. The empty optional
    // differs from any number, so the first one is reported.
    if (reported != stored) {
        reported = stored;
        platform::Log::Error("PlayerData: the stored {} {} is not a level of 1..{}; playing level 1",
                             ConstantDefine::CURRENT_LEVEL_INDEX, stored, ConstantDefine::MaxLevelCount);
    }
    return 1;
}
// Stores the value unchecked; CurrentLevelIndex applies the range when reading.
void PlayerData::SetCurrentLevelIndex(int value) {
    SetSaved(ConstantDefine::CURRENT_LEVEL_INDEX, value);
}
int PlayerData::MaxUnlockLevel() {
    return PlayerPrefs::GetInt(ConstantDefine::MAX_UNLOCK_LEVEL, 1);
}
void PlayerData::SetMaxUnlockLevel(int value) {
    SetSaved(ConstantDefine::MAX_UNLOCK_LEVEL, value);
}
int PlayerData::LevelClearCount() {
    return PlayerPrefs::GetInt(ConstantDefine::LEVEL_CLEAR_COUNT, 0);
}
void PlayerData::SetLevelClearCount(int value) {
    SetSaved(ConstantDefine::LEVEL_CLEAR_COUNT, value);
}
int PlayerData::CoinCount() {
    return PlayerPrefs::GetInt(ConstantDefine::COIN_COUNT, 0);
}
void PlayerData::SetCoinCount(int value) {
    SetSaved(ConstantDefine::COIN_COUNT, value);
}
int PlayerData::CurrentSkinProgress() {
    return PlayerPrefs::GetInt(ConstantDefine::CURRENT_SKIN_PROGRESS, 0);
}
void PlayerData::SetCurrentSkinProgress(int value) {
    SetSaved(ConstantDefine::CURRENT_SKIN_PROGRESS, value);
}
int PlayerData::OpenInterstitialFlag() {
    return PlayerPrefs::GetInt(ConstantDefine::OPEN_INTERSTITIAL_FLAG, 0);
}
void PlayerData::SetOpenInterstitialFlag(int value) {
    SetSaved(ConstantDefine::OPEN_INTERSTITIAL_FLAG, value);
}
int PlayerData::WatchRewardVideoCount() {
    return PlayerPrefs::GetInt(ConstantDefine::WATCH_REWARD_VIDEO, 0);
}
// On by default; a stored value other than 1 reads as off.
bool PlayerData::IsShake() {
    return PlayerPrefs::GetInt(ConstantDefine::IS_SHAKE, 1) == 1;
}
void PlayerData::SetIsShake(bool value) {
    SetSaved(ConstantDefine::IS_SHAKE, value ? 1 : 0);
}

// Stores the count and marks each milestone it has reached, so a jump over several marks them all.
// Were the counts 5, 10 and 20, a value of 12 would mark the first two.
void PlayerData::SetWatchRewardVideoCount(int value) {
    PlayerPrefs::SetInt(ConstantDefine::WATCH_REWARD_VIDEO, value);
    for (const RewardVideoMilestone& milestone : RewardVideoMilestones) {
        // Relies on RewardVideoMilestones being in ascending order of Count; a smaller one after
        // this point would be missed.
        if (value < milestone.Count) break;
        // The token is also the preference key of its mark, so a milestone already marked is not
        // sent again.
        if (PlayerPrefs::GetInt(milestone.Token) != 0) continue;
        SetSaved(milestone.Token, 1);
        if (sMilestoneSender)
            sMilestoneSender(milestone.Token);
        else
            Log::Info("PlayerData: rewarded-video milestone {} marked; no attribution sender yet",
                      milestone.Count);
    }
}

// Moves on after a win. Past the last level it counts a full clear and wraps to level 1.
void PlayerData::SetCurrentLevelIndexNext() {
    const int next = CurrentLevelIndex() + 1;
    if (next > ConstantDefine::MaxLevelCount) {
        SetLevelClearCount(LevelClearCount() + 1);
        SetCurrentLevelIndex(1);
        // One above the last level, so the stored value exceeds every real level.
        SetMaxUnlockLevel(ConstantDefine::MaxLevelCount + 1);
        return;
    }
    SetCurrentLevelIndex(next);
    // Only ever raised: after replaying level 3 with 10 unlocked, the current level is 4 and the
    // unlocked one stays 10.
    if (MaxUnlockLevel() < next) SetMaxUnlockLevel(next);
}

void PlayerData::SetLevelPass(int index) {
    // Each level has its own counter, under the common prefix followed by its number.
    const std::string key = std::string(ConstantDefine::LEVEL_PASS_COUNT) + std::to_string(index);
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
}

// --- Stored texts ---

std::string PlayerData::SkinInfoJson() {
    return PlayerPrefs::GetString(ConstantDefine::SKIN_INFO_JSON);
}

void PlayerData::SetSkinInfoJson(std::string_view text) {
    PlayerPrefs::SetString(ConstantDefine::SKIN_INFO_JSON, text);
    PlayerPrefs::Save();
}

std::string PlayerData::PetInfoJson() {
    return PlayerPrefs::GetString(ConstantDefine::PET_INFO_JSON);
}

void PlayerData::SetPetInfoJson(std::string_view text) {
    PlayerPrefs::SetString(ConstantDefine::PET_INFO_JSON, text);
    PlayerPrefs::Save();
}

// Saving before Init first loads the stored record, so there is always one to write.
void PlayerData::SaveSkinInfo() {
    if (!sSkinInfo) Init();
    SetSkinInfoJson(sSkinInfo->ToJson());
}

void PlayerData::SavePetInfo() {
    if (!sPetInfo) Init();
    SetPetInfoJson(sPetInfo->ToJson());
}

// Falls back to the default record when nothing is stored or the text cannot be read.
void PlayerData::LoadSkinInfo() {
    const std::string text = SkinInfoJson();
    if (text.empty()) return InitSkinInfo();
    std::string error;
    sSkinInfo = PlayerSkinInfo::FromJson(text, error);
    if (sSkinInfo) return;
    // Must come before InitSkinInfo, which saves the defaults over the same key.
    KeepUnreadable(ConstantDefine::SKIN_INFO_JSON, text, error);
    InitSkinInfo();
}

void PlayerData::LoadPetInfo() {
    const std::string text = PetInfoJson();
    if (text.empty()) return InitPetInfo();
    std::string error;
    sPetInfo = PlayerPetInfo::FromJson(text, error);
    if (sPetInfo) return;
    KeepUnreadable(ConstantDefine::PET_INFO_JSON, text, error);
    InitPetInfo();
}

void PlayerData::InitSkinInfo() {
    // The record has to exist before SaveSkinInfo runs, since that calls Init when there is none
    // and would come back here.
    sSkinInfo.emplace();
    // Both defaults are owned before they are chosen, so the current clothes are among the owned
    // ones.
    sSkinInfo->AddOwnSkin(ConstantDefine::DefaultBoySkinIndex);
    sSkinInfo->AddOwnSkin(ConstantDefine::DefaultGirlSkinIndex);
    sSkinInfo->SetCurrentBoySkinIndex(ConstantDefine::DefaultBoySkinIndex);
    sSkinInfo->SetCurrentGirlSkinIndex(ConstantDefine::DefaultGirlSkinIndex);
    SaveSkinInfo();
}

// Stores a default-constructed record; unlike the clothes, no pet is added as owned.
void PlayerData::InitPetInfo() {
    sPetInfo.emplace();
    SavePetInfo();
}
