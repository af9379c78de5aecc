/*
 * Gathers compile-time numbers, colours and texts in one class that holds no state and is never
 * instantiated. The numbers and colours are plain values to read; the texts are identifiers on
 * which two sides must agree, writer and reader for a preference key, sender and listener for an
 * event. Using the constant on both sides keeps them matched.
 */
#pragma once
// The game's shared tuning constants, preference keys and event names: the one value every part of the
// game uses. Distances are world units along the track (+z), times are seconds.
#include "platform/math/Color.h"

#include <string_view>

class ConstantDefine {
public:
    ConstantDefine() = delete;

    // --- Tuning ---
    static constexpr int MaxLevelCount = 240;
    static constexpr float NpcCheckRadius = 22.0f;
    static constexpr float RemoveHeartDistance = 55.0f;
    static constexpr float ShowGearDistance = 40.0f;
    static constexpr float PlayerThrowSpeed = 35.0f;
    static constexpr float NpcThrowSpeed = 28.0f;
    static constexpr float BallRadius = 0.2f;
    static constexpr float OverMoveTargetTime = 3.5f;
    static constexpr float OverMoveTargetTime_AB = 1.0f;
    static constexpr float NpcSideIgnoreCheckZ = 4.4f;
    static constexpr float MidSideIgnoreCheckZ = 4.4f;
    static constexpr float PlayerSideIgnoreCheckZ = 4.4f;
    // The same 40 stands under different ceilings: 79 below MaxLove but 60 below MaxWeight, about
    // 34% of one and 40% of the other.
    static constexpr float OriginalLove = 40.0f;
    static constexpr float OriginalWeight = 40.0f;
    static constexpr float MaxLove = 119.0f;
    static constexpr float MaxWeight = 100.0f;
    static constexpr float ParabolaMaxY = 2.3f;
    static constexpr float ParabolaMinY = 0.95f;
    // The range is not centred on 0: from -2.5 to 1.0 the middle is -0.75.
    static constexpr float ParabolaLeft = -2.5f;
    static constexpr float ParabolaRight = 1.0f;
    static constexpr float Sensitivity = 0.15f;
    static constexpr float TargetCooldownTime = 0.3f;
    static constexpr float SkipShowTime = 8.0f;
    static constexpr float FailedSkipTime = 10.0f;
    static constexpr float QuaternionY = 0.9f;
    static constexpr float QuaternionW = 0.4f;
    static constexpr float SkinModelRotSensitivity = 10.0f;
    static constexpr float FlyTime = 1.0f;
    static constexpr int DefaultBoySkinIndex = 7;
    // Equal to MaxSkinCount but a separate constant, so changing one does not move the other.
    static constexpr int DefaultGirlSkinIndex = 14;
    static constexpr int NpcShowPetLevelIndex = 7;
    static constexpr int MaxSkinCount = 14;
    static constexpr int InterstitialStartLevel = 3;
    static constexpr float InterstitialCooldown = 22.0f;
    // Components run from 0 to 1, not to 255: 0.43 is about 110 of 255.
    static constexpr platform::Color HeavenFogColor{0.43f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color HellFogColor{1.0f, 0.38f, 0.18f, 1.0f};

    // --- Preference keys ---
    static constexpr std::string_view OPEN_INTERSTITIAL_FLAG = "OpenInterstitialFlag";
    // Changing the text of a preference key leaves values saved under the old text unread, so
    // existing players would lose that part of their progress.
    static constexpr std::string_view CURRENT_LEVEL_INDEX = "CurrentLevelIndex";
    static constexpr std::string_view COIN_COUNT = "CoinCount";
    static constexpr std::string_view LEVEL_CLEAR_COUNT = "LevelClearCount";
    // Holds the count only; milestones already reached are marked under keys of their own, their
    // tokens.
    static constexpr std::string_view WATCH_REWARD_VIDEO = "WatchRewardVideo";
    static constexpr std::string_view MAX_UNLOCK_LEVEL = "MaxUnlockLevel";
    static constexpr std::string_view IS_SHAKE = "IsShake";
    static constexpr std::string_view CURRENT_SKIN_PROGRESS = "CurrentSkinProgress";
    /// Followed by the level index in decimal.
    static constexpr std::string_view LEVEL_PASS_COUNT = "LevelPassCount";
    static constexpr std::string_view FIRST_RUN = "First_Run";
    // Holds the whole clothes record as one text, for example
    // {"OwnSkinList":[7,14],"CurrentBoySkinIndex":7,"CurrentGirlSkinIndex":14}.
    static constexpr std::string_view SKIN_INFO_JSON = "SkinInfoJson";
    // A record without pets is {"OwnPetList":[],"CurrentPetIndex":0}, which differs from an empty
    // text: that one means no record has been stored yet.
    static constexpr std::string_view PET_INFO_JSON = "PetInfoJson";
    static constexpr std::string_view RESULT_REWARD_SKIN_INDEX = "ResultRewardSkinIndex";
    static constexpr std::string_view LEVEL_REWARD_SKIN_INDEX = "LevelRewardSkinIndex";
    static constexpr std::string_view LEVEL_PET_INDEX = "LevelPetIndex";

    // --- Event names (arguments in brackets, in order; a listener registers exactly these types) ---
    static constexpr std::string_view START_GAME = "StartGame";                 // ()
    // The number must be passed as a float: a plain 5 is an int and does not match the registered
    // types.
    static constexpr std::string_view REFRESH_LOVE = "RefreshLove";             // (ControllerType, float)
    // Position first, then the number; COIN_ADD takes the same two types the other way round.
    static constexpr std::string_view LEVEL_CHANGE_COIN = "Level_Change_Coin";  // (Vector3, int)
    static constexpr std::string_view CHANGE_LEVEL = "ChangeLevel";             // (LevelChangeType)
    // (Vector3 girl's speech position, Vector3 boy's, std::string girl's line, std::string boy's)
    static constexpr std::string_view SHOW_DIALOG = "ShowDialog";
    static constexpr std::string_view GUIDE_NEXT_STEP = "GuideNextStep";        // (int, a guide step value)
    static constexpr std::string_view OVER_LOOK_AT = "OverLoolAt";              // ()
    // DressSkin sends this only when the cloth was not worn yet, so a listener cannot count on one
    // event per call.
    static constexpr std::string_view CHANGE_SKIN = "ChangeSkin";               // (int cloth key)
    static constexpr std::string_view PREVIEW_SKIN = "PreviewSkin";             // (int cloth key)
    static constexpr std::string_view CHANGE_PET = "ChangePet";                 // (int pet key)
    static constexpr std::string_view PREVIEW_PET = "PreviewPet";               // (int pet key)
    static constexpr std::string_view COIN_ADD = "CoinAdd";                     // (int, Vector3)
    // The text has the words of the constant's name in reverse order, so take the constant rather
    // than typing the text from its name.
    static constexpr std::string_view COIN_REFRESH = "RefreshCoin";             // ()
    static constexpr std::string_view REMOVE_MESSAGE_BOX = "RemoveMessageBox";  // ()
    static constexpr std::string_view SHOW_CROSS = "ShowCross";                 // ()
};
