#pragma once
// The screens in a fresh miniature game: an empty world at 60 frames per second and a 540 × 960 screen,
// a fresh preference store and data folder, the program's own layouts and sprites, the ads layer over a
// simulated network whose videos last 0.2 s (everything loaded), and the shared templates.
#include "ads/WrenMaxSdk.h"
#include "core/CoreComponents.h"
#include "core/data/PlayerData.h"
#include "core/flow/GameLogic.h"
#include "core/flow/ScenesApiManager.h"
#include "core/helper/PreloadResourceData.h"
#include "core/ui/MessageBox.h"
#include "core/ui/UIManager.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/player/GuideController.h"
#include "gears/GearComponents.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"
#include "platform/render/RenderComponents.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreenComponents.h"

#include "ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace screenstest {

class ScreenTest : public adstest::AdsWorldTest {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    ScreenTest() : AdsWorldTest({.FrameSeconds = FrameSeconds}, 0.05) {}

    void PrepareGame() override {
        platform::Device::SetScreenSize(540, 960);
        ResetLevelState();
        platform::RenderComponents::Register();
        CoreComponents::Register();
        GameplayComponents::Register();
        GearComponents::Register();
        ScreenComponents::Register();
    }
    void SetUp() override {
        AdsWorldTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerData::Init();
        PreloadResourceData::InitData();
        // The shared templates die with each test's world; the screens' own are loaded again.
        PreloadResourceData::LevelTipItemPrefab =
            platform::Resources::Load("UI/Prefab/TapViewItem/LevelTipItem");
        PreloadResourceData::SkinItemPrefab = platform::Resources::Load("UI/Prefab/ShopViewItem/SkinItem");
        PreloadResourceData::PetItemPrefab = platform::Resources::Load("UI/Prefab/ShopViewItem/PetItem");
        PreloadResourceData::FlyCoinPrefab = platform::Resources::Load("UI/Prefab/GameViewItem/FlyCoin");
        ScenesApiManager::Init();
        Frames(10);
        ASSERT_TRUE(WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Rewarded));
    }
    void TearDown() override {
        AdsWorldTest::TearDown();
        ResetLevelState();
    }

    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameSeconds + 0.5)); }

    /// A node of an open window by its path under the UI root ("SuccessView/RewardBtn").
    static platform::Node* Ui(std::string_view path) { return UIManager::UiRoot()->Find(path); }
    static bool Shown(std::string_view path) {
        platform::Node* node = Ui(path);
        return node && node->ActiveInHierarchy();
    }
    /// Clicks a window's element through the event system, as a finger would; false when it is hidden or
    /// covered (the log says by what).
    static bool Click(std::string_view path) {
        platform::Node* node = Ui(path);
        std::optional<platform::Vector2> point = platform::EventSystem::ClickablePoint(node);
        if (!point) {
            platform::Node* cover = nullptr;
            if (auto* rect = node ? node->GetComponent<platform::RectTransform>() : nullptr) {
                auto corners = rect->GetWorldCorners();
                cover = platform::EventSystem::Raycast(
                    {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
            }
            platform::Log::Info("Click: {} is {}", path,
                                !node   ? "missing"
                                : cover ? "under " + cover->Path()
                                        : "hidden");
            return false;
        }
        // The event system counts from the bottom-left, the pointer queue in window pixels from the top.
        const float y = static_cast<float>(platform::Device::ScreenHeight()) - point->y;
        for (auto kind : {platform::PointerEvent::Kind::Press, platform::PointerEvent::Kind::Release}) {
            platform::Input::Feed({kind, point->x, y});
            Frames(1);
        }
        return true;
    }
    /// Watches the rewarded video on screen to its end (rewarded) or closes it at once (not rewarded),
    /// then waits until a late reward has come or is ruled out.
    static void FinishVideo(bool watchToEnd) {
        if (watchToEnd) Seconds(platform::AdNetwork::Settings().VideoSeconds + 0.1);
        platform::AdNetwork::CloseFullScreenAd();
        Seconds(platform::AdNetwork::LateRewardWindowSeconds + 0.2);
    }

private:
    static void ResetLevelState() {
        GameLogic::GameToStart = GameLogic::GameToResult = GameLogic::IsSpecialLevel = false;
        GameLogic::CurrentLevelAddCoinCount = 0;
        GameLogic::TryOnSkinId = GameLogic::TryOnPetId = -1;
        GuideController::RunningGuide = false;
        MessageBox::DefaultLayer = 20;
    }
};

}  // namespace screenstest
