/*
 * Runs the game's flow from the launch scene through the loading bar, fade and level scenes to the
 * window that ends up open. The fixture supplies a clean world, preferences and probe windows, and
 * the tests advance it by a set number of frames. Much of the state is static, so tests plant
 * stale values before a load and check what is reset. Timings assume 60 frames per second.
 */
#include "FlowFixture.h"

#include "audio/PXSound2D.h"
#include "base/settings/SettingReader.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/ApplicationScene.h"
#include "core/flow/PBase.h"
#include "core/sound/Voice.h"
#include "core/tables/LevelTemplate.h"
#include "core/ui/FadeView.h"
#include "core/ui/LoadingView.h"
#include "core/ui/UIManager.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

#include <any>
#include <set>

using flowtest::FlowTest;
using platform::PlayerPrefs;
using platform::SceneManager;

namespace {

using LevelFlowTest = FlowTest;

std::vector<std::string> StartupSteps(const platform::LogCapture& log) {
    std::vector<std::string> steps;
    // The prefix "ApplicationScene: " is 18 characters long, so cutting at 18 leaves just the
    // step's name.
    for (const auto& line : log.Lines())
        if (line.Text.starts_with("ApplicationScene: ")) steps.push_back(line.Text.substr(18));
    return steps;
}

TEST_F(LevelFlowTest, StartUpRunsItsStepsInOrderAndTheBarLoadsLevelOneAfterFourSeconds) {
    // Capture has to begin before the load, because the steps are logged while the launch scene
    // starts.
    platform::LogCapture log;
    SceneManager::LoadScene("Launch");
    Frames(1);
    EXPECT_EQ(StartupSteps(log), (std::vector<std::string>{"frame rate", "sound engine", "display language",
                                                           "game services sign-in", "player data",
                                                           "analytics game start", "scene loader",
                                                           "analytics, social and ads", "sound clips",
                                                           "loading screen"}));
    EXPECT_EQ(platform::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(PlayerData::IsInit());
    EXPECT_NE(ScenesApiManager::Instance(), nullptr);
    EXPECT_TRUE(PXSound2D::isLoadFromResources);
    platform::Node* sound = SceneManager::Find("PXSound2D");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetScene(), &SceneManager::PersistentScene()) << "the sound engine outlives scene loads";
    EXPECT_EQ(UIManager::OpenWindowNames(), (std::vector<std::string>{"LoadingView"}));
    platform::Device::Update();  // the program's loop delivers device answers each frame
    EXPECT_TRUE(log.Contains("*** Authenticate: success = false"));

    // The bar fills over 4 s (240 frames); only then is the level scene asked for.
    auto* bar = UIManager::UiRoot()->Find("LoadingView/Progress/Bar")->GetComponent<platform::Image>();
    // With the frame already run, 120 of the 240 frames have passed, which is half the bar.
    Frames(119);
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.02f);
    // Now at 238 frames, just short of full, so neither the scene change nor the music may have
    // begun. Three more frames carry it past 240.
    Frames(118);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Launch");
    EXPECT_LT(bar->FillAmount(), 1.0f);
    EXPECT_FALSE(Voice::IsPlayingBackMusic);
    Frames(3);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), LevelTemplate::Tem(1)->SceneName_AB);
    EXPECT_TRUE(Voice::IsPlayingBackMusic) << "the music starts when the bar is full";
    EXPECT_EQ(UIManager::OpenWindowNames(), (std::vector<std::string>{"FadeView"}));
    Frames(65);  // the fade, then the home screen
    EXPECT_EQ(UIManager::OpenWindowNames(), (std::vector<std::string>{"TapView"}));
    EXPECT_FALSE(GameLogic::GameToStart);
}

TEST_F(LevelFlowTest, StartUpResetsTheLapCountUnlessEveryLevelWasWon) {
    // There are 240 levels, so an unlock value of 241 means the last one was won and the count of
    // 3 is kept. At 240 the last level is still open and the count returns to 0.
    for (auto [maxUnlock, kept] : {std::pair{241, true}, std::pair{240, false}}) {
        PlayerPrefs::SetInt(ConstantDefine::MAX_UNLOCK_LEVEL, maxUnlock);
        // Written again on each pass, since start-up may have changed it.
        PlayerPrefs::SetInt(ConstantDefine::LEVEL_CLEAR_COUNT, 3);
        SceneManager::LoadScene("Launch");
        Frames(1);
        EXPECT_EQ(PlayerData::LevelClearCount(), kept ? 3 : 0) << maxUnlock;
    }
}

TEST_F(LevelFlowTest, DisplayLanguageIsChineseForBothChineseSystemsAndTheSystemsOwnOtherwise) {
    MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    ASSERT_NE(settings, nullptr);
    using platform::SystemLanguage;
    for (auto [system, shown] :
         {std::pair{SystemLanguage::ChineseSimplified, SystemLanguage::Chinese},
          std::pair{SystemLanguage::Chinese, SystemLanguage::Chinese},
          std::pair{SystemLanguage::ChineseTraditional, SystemLanguage::ChineseTraditional},
          std::pair{SystemLanguage::French, SystemLanguage::French}}) {
        // Replaces the language the device reports, so the result does not depend on the machine
        // running the tests.
        platform::Device::SetSystemLanguageOverride(system);
        ApplicationScene::ChooseDisplayLanguage();
        EXPECT_EQ(settings->Language, shown);
    }
    // The override and the settings object outlive the test, so both are set back for those that
    // follow.
    platform::Device::SetSystemLanguageOverride(std::nullopt);
    settings->Language = SystemLanguage::English;
}

TEST_F(LevelFlowTest, TheLoaderIsCreatedOnceAndASecondLoaderStaysInert) {
    ScenesApiManager::Init();
    ScenesApiManager::Init();
    ScenesApiManager* loader = ScenesApiManager::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(ScenesApiManager::IsInit());
    EXPECT_EQ(loader->GetNode()->Name(), "__SCENES_API_MANAGER__");
    // Put in the active scene and not the persistent one, so it goes away with the next load while
    // the first loader survives.
    platform::Node::Create("Another")->AddComponent<ScenesApiManager>();
    EXPECT_EQ(ScenesApiManager::Instance(), loader);
    SceneManager::LoadScene("Elsewhere");
    // The load takes effect in a frame, so the checks on the new scene wait for one.
    Frames(1);
    EXPECT_EQ(ScenesApiManager::Instance(), loader);
    EXPECT_EQ(SceneManager::Find("Another"), nullptr);
    int loaders = 0;
    // Both scenes are searched, as a loader could sit in either; each comparison adds 0 or 1 to
    // the count.
    for (platform::Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (int i = 0; i < scene->RootCount(); ++i)
            loaders += scene->GetRoot(i)->GetComponent<ScenesApiManager>() != nullptr;
    EXPECT_EQ(loaders, 1);

    platform::LogCapture log;
    loader->LoadSceneByIndex(241);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no level 241"));
    // An empty name means no load is pending: the bad index is logged and refused before any scene
    // is asked for.
    EXPECT_EQ(SceneManager::PendingSceneLoad(), "");
}

TEST_F(LevelFlowTest, EveryLevelSceneNameLoadsASceneHoldingItsGameLogic) {
    // Levels share scenes, so the set leaves one entry per distinct name and each scene is loaded
    // once. The expected 62 must change when the level table gains or loses a scene.
    std::set<std::string> names;
    for (const LevelTemplate& level : LevelTemplate::Dic())
        names.insert(level.SceneName_AB);
    EXPECT_EQ(names.size(), 62u);
    for (const std::string& name : names) {
        SceneManager::LoadScene(name);
        Frames(1);
        EXPECT_EQ(SceneManager::ActiveScene().Name(), name);
        platform::Node* logic = SceneManager::Find("GameLogic");
        EXPECT_TRUE(logic && logic->GetComponent<GameLogic>()) << name;
    }
    EXPECT_FALSE(GameScenes::IsLevelScene("Launch"));
}

TEST_F(LevelFlowTest, ALevelSceneResetsTheLevelStateForTheCurrentLevel) {
    // Leftovers from an imagined earlier level, chosen to differ from the reset values so that a
    // skipped reset shows.
    GameLogic::CurrentLevelAddCoinCount = 12;
    GameLogic::TryOnSkinId = 5;
    GameLogic::CurrentLevelChangeType = LevelChangeType::Hell;
    GameLogic::GameToExtend = true;
    LoadLevel(3, true);
    EXPECT_EQ(GameLogic::CurrentLevelAddCoinCount, 0);
    EXPECT_EQ(GameLogic::TryOnSkinId, -1);
    EXPECT_EQ(GameLogic::TryOnPetId, -1);
    EXPECT_EQ(GameLogic::CurrentLevelChangeType, LevelChangeType::Normal);
    EXPECT_TRUE(GameLogic::IsSpecialLevel);
    EXPECT_FLOAT_EQ(GameLogic::MoveSpeed, LevelTemplate::Tem(3)->MoveSpeed);
    EXPECT_TRUE(GameLogic::GameToExtend);  // its own writers reset it
    // Level 3 is special and level 4 is not, so the flag must be worked out anew at each load and
    // not merely switched on.
    LoadLevel(4, true);
    EXPECT_FALSE(GameLogic::IsSpecialLevel);
}

TEST_F(LevelFlowTest, ShowStartViewLeadsHomeToTheChoiceOrStraightIntoPlay) {
    int starts = 0;
    // START_GAME is a shared event name and the callback refers to a local counter, so the
    // registration is removed at the end of the test.
    EventListenerManager::RegisterEventListener<>(this, ConstantDefine::START_GAME, [&] { ++starts; });

    // Home: after the fade, with the level flags cleared.
    GameLogic::GameToStart = GameLogic::GameToResult = true;
    LoadLevel(1, true);
    EXPECT_EQ(UIManager::OpenWindowNames(), (std::vector<std::string>{"FadeView"}));
    // Together with the two frames in LoadLevel this is just over a second, enough for the fade to
    // finish and the next window to open.
    Frames(62);
    EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"TapView"}));
    EXPECT_FALSE(GameLogic::GameToStart || GameLogic::GameToResult);

    // Next from level 5: level 6 is a heaven/hell level; the choice opens, not from home.
    flowtest::gOpenings.clear();
    LoadLevel(6, false);
    Frames(62);
    ASSERT_EQ(OpenedNames(), (std::vector<std::string>{"ChangeSceneView"}));
    // The window's first argument tells whether it was opened from home. The assertion above
    // guards the index, and any_cast throws if the argument is not exactly a bool.
    EXPECT_EQ(std::any_cast<bool>(flowtest::gOpenings[0].Args.at(0)), false);
    // Opening the choice does not start play; no start event may be sent yet.
    EXPECT_EQ(starts, 0);

    // Next from level 3: level 4 starts at once.
    flowtest::gOpenings.clear();
    // Set so that clearing it on the way into play can be seen.
    GameLogic::GameToResult = true;
    LoadLevel(4, false);
    Frames(62);
    EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"GameView"}));
    EXPECT_TRUE(GameLogic::GameToStart);
    EXPECT_FALSE(GameLogic::GameToResult);
    EXPECT_EQ(starts, 1);
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::START_GAME);
}

TEST_F(LevelFlowTest, WithoutAFadeScreenHomeShowsAtOnceAndPlayDoesNotStart) {
    PlayerData::SetCurrentLevelIndex(2);
    // Goes straight to the scene manager and past the loader, so no fade window is open when the
    // level starts.
    SceneManager::LoadScene(LevelTemplate::Tem(2)->SceneName_AB);
    Frames(2);
    EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"TapView"}));

    flowtest::gOpenings.clear();
    // Removes the home window left by the first half, so the second load begins with nothing open.
    UIManager::CloseAllWindows(true);
    ScenesApiManager::ShowStartView = false;
    SceneManager::LoadScene(LevelTemplate::Tem(2)->SceneName_AB);
    // Longer than the fade takes in the other tests, so an empty list means play is not coming,
    // not that it is late.
    Frames(70);
    EXPECT_TRUE(flowtest::gOpenings.empty());
    EXPECT_FALSE(GameLogic::GameToStart);
}

TEST_F(LevelFlowTest, StartInitClearsTheSecondFirstRunMarkerFirst) {
    auto* base = platform::Node::Create("Base")->AddComponent<PBase>();
    base->StartInit();
    // The default of 1 separates a stored 0 from a missing key. The first call writes the second
    // marker alone, and it takes another call to write the first.
    EXPECT_EQ(PlayerPrefs::GetInt("isFirstRunAfterInstall2", 1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("isFirstRunAfterInstall"));
    base->StartInit();
    EXPECT_EQ(PlayerPrefs::GetInt("isFirstRunAfterInstall", 1), 0);
}

}  // namespace
