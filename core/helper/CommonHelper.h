#pragma once
// Small services shared by characters, gears and screens: the reward cycles that choose the next suit or
// pet to offer, pet models, screen-shape and pointer tests, world-to-UI conversion, fog and the haptic
// entry point.
//
// Main thread only.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Node;
}

class CommonHelper {
public:
    CommonHelper() = delete;

    /// The next suit of a reward cycle (result or level cursor) with an outfit the player does not own
    /// and that exceptIdList (cloth keys) does not exclude; the cursor is stored. autoNext false examines
    /// the position last handed out again first. -1, cursor kept, when every suit is owned.
    static int GetNoOwnSkin(bool isResultReward, bool autoNext, const std::vector<int>& exceptIdList = {});
    /// The next pet of the reward-pet cycle not owned and not in exceptIdList, or -1.
    static int GetNoOwnPet(const std::vector<int>& exceptIdList = {});
    /// Replaces the pet shown under parent (its first child) by a clone of pet index, at the row's scale;
    /// in the UI it goes to the UI layer without a working collider. Null (logged) for an unknown pet or a
    /// missing model.
    static platform::Node* CreatePet(int index, platform::Node* parent, bool isInUi);

    /// The screen's long side over its short side exceeds 1.9.
    static bool IsNotchScreen();
    /// A UI element lies under the current pointer position.
    static bool IsPointerOverUi();
    /// A world position seen by the main camera, in the UI root's space (z 0). Zero (logged) without a
    /// main camera.
    static platform::Vector3 WorldPosToUiPos(const platform::Vector3& worldPos);

    /// Turns the scene's fog on with colour c and linear start and end distances (world units).
    static void SetFog(const platform::Color& c, float start, float end);

    /// "" gives nothing; otherwise s split at every ",", empty pieces kept.
    static std::vector<std::string> ConvertToStringArray(std::string_view s);
    /// The single entry point for haptic feedback; the game performs none.
    static void Vibrate(int intensity);

    /// Plays the sound "Common:" + audioKey through the game's sound layer.
    static void PlayAudio(std::string_view audioKey);
    static void StopAudio(std::string_view audioKey);
};
