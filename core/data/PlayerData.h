#pragma once
// Everything the game remembers about the player between runs, on the preference store: level progress,
// coins, the skin progress bar, owned and worn clothes and pets (two JSON texts), advertising counters
// and the vibration switch. Every write is saved to disk at once unless its accessor says otherwise.
// The dressing operations announce changes on the event bus so the characters re-dress.
//
// Main thread only.
#include "core/data/PlayerPetInfo.h"
#include "core/data/PlayerSkinInfo.h"
#include "core/data/RewardVideoMilestone.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class PlayerData {
public:
    using PlayerSkinInfo = ::PlayerSkinInfo;
    using PlayerPetInfo = ::PlayerPetInfo;

    PlayerData() = delete;

    /// Selects the aim-marker input instead of the tap input; nothing in the game turns it on.
    static inline bool parabola_open = false;

    /// The milestones in the order they are checked; the tokens are settings of the attribution account.
    static constexpr std::array<RewardVideoMilestone, 4> RewardVideoMilestones{{
        {1, "rv1fin"},
        {2, "rv2fin"},
        {3, "rv3fin"},
        {5, "rv5fin"},
    }};
    /// The ad-network wrapper installs how a reached milestone's attribution event is sent; without one
    /// the milestone is only marked.
    static void SetRewardVideoMilestoneSender(std::function<void(std::string_view token)> sender);

    // --- Lifecycle ---
    /// Loads or, on the first run, creates the clothes and pet records; sends no events. Returns at once
    /// when already done. Operations that need the records call it themselves.
    static void Init();
    static bool IsInit();
    /// Forgets the records and IsInit, so the next Init reads the store again (tests, a switched store).
    static void Reset();
    /// The records; null before Init.
    static PlayerSkinInfo* SkinInfo();
    static PlayerPetInfo* PetInfo();

    // --- Clothes ---
    /// True for every index while the clothes record does not exist yet.
    static bool CheckSkinOwn(int index);
    static void AddOwnSkin(int index);
    /// AddOwnSkin(id), then DressSkin(id, fun).
    static void GetNewSkin(int id, const std::function<void()>& fun = {});
    /// Puts the cloth on the boy or the girl by its gender in the cloth table and sends CHANGE_SKIN
    /// when it was not worn yet; then calls fun in every case.
    static void DressSkin(int id, const std::function<void()>& fun = {});
    static void SetCurrentBoySkinIndex(int index);
    static void SetCurrentGirlSkinIndex(int index);
    static int GetCurrentBoySkinIndex();
    static int GetCurrentGirlSkinIndex();

    // --- Pets ---
    static bool CheckPetOwn(int index);
    static void AddOwnPet(int index);
    static void GetNewPet(int id, const std::function<void()>& fun = {});
    /// Makes the pet current and sends CHANGE_PET when it was not; then calls fun in every case.
    static void DressPet(int id, const std::function<void()>& fun = {});
    static void SetCurrentPetIndex(int index);
    static int GetCurrentPetIndex();

    // --- Progress and counters ---
    static int CurrentLevelIndex();
    static void SetCurrentLevelIndex(int value);
    static int MaxUnlockLevel();
    static void SetMaxUnlockLevel(int value);
    static int LevelClearCount();
    static void SetLevelClearCount(int value);
    static int CoinCount();
    static void SetCoinCount(int value);
    static int CurrentSkinProgress();
    static void SetCurrentSkinProgress(int value);
    static int OpenInterstitialFlag();
    static void SetOpenInterstitialFlag(int value);
    static int WatchRewardVideoCount();
    /// Stored without saving; then each milestone reached and not yet marked is marked, saved and sent.
    static void SetWatchRewardVideoCount(int value);
    static bool IsShake();
    static void SetIsShake(bool value);

    /// The next level; after the last one, back to 1 with one more clear and every level unlocked.
    static void SetCurrentLevelIndexNext();
    /// One more win of level index (not saved at once).
    static void SetLevelPass(int index);

    // --- Stored texts of the records ---
    static std::string SkinInfoJson();
    static void SetSkinInfoJson(std::string_view text);
    static std::string PetInfoJson();
    static void SetPetInfoJson(std::string_view text);
    static void SaveSkinInfo();
    static void SavePetInfo();
    /// Reads the stored text; an empty one gets the default record. A text that cannot be read is kept
    /// under a backup key (logged as an error) and the default record replaces it.
    static void LoadSkinInfo();
    static void LoadPetInfo();
    /// The default records (the default clothes owned and worn; no pet), saved.
    static void InitSkinInfo();
    static void InitPetInfo();
};
