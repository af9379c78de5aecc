#pragma once
// A level in miniature for the characters-and-play tests: real physics, the real animator and real
// templates on a temporary resource folder. Both couples stand at z = 0 on their lanes (player x = -1.5,
// NPC x = +1.5) walking +z; the finish line is at FinishZ. Every animator trigger the couples use leads
// to a state of the same name, so the current state shows the last trigger fired.
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/PreloadResourceData.h"
#include "core/ui/BaseView.h"
#include "core/ui/UIManager.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/npc/NpcController.h"
#include "gameplay/player/GuideController.h"
#include "gameplay/player/PlayerController.h"
#include "gears/GearComponents.h"
#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace playtest {

// Every result or HUD window opened records itself here.
struct Opening {
    std::string Name;
    WindowArgs Args;
    double At;  // game time
};
inline std::vector<Opening> gOpenings;
// What the finish asked of the HUD, in order.
inline std::vector<std::string> gHudCalls;

class ProbeView : public BaseView {
public:
    void Init(const WindowArgs& args) override {
        BaseView::Init(args);
        gOpenings.push_back({TypeName(), args, platform::Time::GameTime()});
    }
};

class PlayFixture : public testsupport::WorldTest {
public:
    static constexpr float FinishZ = 30.0f;
    static constexpr float Speed = 6.0f;

protected:
    PlayFixture() : WorldTest({.Physics = true}) {}

    void SetUp() override;
    void TearDown() override;

    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Builds both couples, the finish and the result places. Call before the level starts.
    void BuildLevel();
    /// Sends START_GAME and sets GameToStart, as the level flow does.
    static void StartGame();

    /// A tagged trigger pickup at a world position (layer Pickup), with a component added by the caller.
    static platform::Node* MakePickup(const std::string& tag, const platform::Vector3& position);
    /// Moves a couple onto a pickup and runs the physics step that reports the contact.
    static void WalkInto(CharacterBaseController& couple, const platform::Node& pickup);

    /// A press and release of the pointer at the screen point of a world position, a frame apart.
    void TapWorld(const platform::Vector3& world);
    static void TapScreen(float x, float yFromBottom);

    static std::string StateOf(const CharacterBaseController& couple);
    static std::vector<std::string> Opened();

    void WriteResource(const std::string& path, const std::string& text);

    PlayerController* player = nullptr;
    NpcController* npc = nullptr;

private:
    CharacterBaseController* BuildCouple(bool isPlayer);

    testsupport::TempResourceFolder resources_;
    testsupport::TempDir data_;
};

}  // namespace playtest
