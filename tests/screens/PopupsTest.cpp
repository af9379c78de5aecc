/*
 * Checks the windows that open on top of the game: the choice between heaven and hell, the suit
 * offer, the settings and the tutorial guide. Each is opened with the arguments that select its
 * variant, operated by clicks or events, and judged by the nodes it shows and by what it leaves
 * behind in stored preferences, sent events or game state. Waits after opening let the entrance
 * animation finish before a click. Choosing a side is also tested as plain arithmetic, without a
 * window.
 */
#include "ScreenFixture.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/helper/PreloadResourceData.h"
#include "core/sound/Voice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ChangeSceneView.h"
#include "screens/GuideView.h"
#include "screens/SettingView.h"
#include "screens/SkinRewardView.h"

#include <cmath>
#include <vector>

namespace screenstest {
namespace {

class PopupsTest : public ScreenTest {};

TEST_F(PopupsTest, TheArrowChoosesHeavenUpToStraightUp) {
    struct Case {
        float Degrees;  // the arrow's up, counter-clockwise from +x
        LevelChangeType Side;
    };
    // Straight up (90) and straight down (270) both count as Heaven, so the boundary belongs to
    // the left side; 60 and 0 point right and give Hell.
    for (const Case& test : {Case{180, LevelChangeType::Heaven}, Case{120, LevelChangeType::Heaven},
                             Case{90, LevelChangeType::Heaven}, Case{270, LevelChangeType::Heaven},
                             Case{60, LevelChangeType::Hell}, Case{0, LevelChangeType::Hell}}) {
        const float radians = test.Degrees * 3.14159265f / 180;
        // The z part of 0.7 must not influence the result, since only the direction in the
        // screen's plane decides.
        const platform::Vector3 up(std::cos(radians), std::sin(radians), 0.7f);
        EXPECT_EQ(ChangeSceneView::SideOf(ChangeSceneView::AngleFromLeft(up)), test.Side) << test.Degrees;
    }
    EXPECT_EQ(ChangeSceneView::AngleFromLeft({0, 0, 1}), 0);  // no direction in the screen's plane
}

TEST_F(PopupsTest, ConfirmingTheChoiceStartsTheLevelOnTheArrowsSide) {
    LevelChangeType sent = LevelChangeType::Normal;
    int starts = 0;
    // The handlers write to local variables by reference and are registered under this fixture, so
    // they have to be removed before the test returns.
    EventListenerManager::RegisterEventListener<LevelChangeType>(this, ConstantDefine::CHANGE_LEVEL,
                                                                 [&](LevelChangeType side) { sent = side; });
    EventListenerManager::RegisterEventListener<>(this, ConstantDefine::START_GAME, [&] { ++starts; });
    ChangeSceneView* view = UIManager::OpenWindow<ChangeSceneView>(-1, {true});
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown("ChangeSceneView/Node/Btns/NoThanks"));
    EXPECT_FALSE(Shown("ChangeSceneView/Node/Btns/SureBtn/Video"));
    Seconds(0.7);  // the arrow has swung over to one side
    // Copied before the click, because confirming closes the window. Either side is accepted; the
    // icon and the event sent only have to agree with it.
    const LevelChangeType shown = view->CurrentLevelChangeType;
    EXPECT_EQ(Shown("ChangeSceneView/Node/Btns/SureBtn/IconNode/AngleIcon"),
              shown == LevelChangeType::Heaven);
    ASSERT_TRUE(Click("ChangeSceneView/Node/Btns/SureBtn"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(sent, shown);
    EXPECT_TRUE(GameLogic::GameToStart);
    EXPECT_FALSE(UIManager::GetWindow<ChangeSceneView>());
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_LEVEL);
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::START_GAME);
}

TEST_F(PopupsTest, DecliningAnyOfferMovesTheProgressSuitOn) {
    for (bool pet : {true, false}) {
        // Read anew in each round, as both rounds advance the same stored index: from an unset
        // value, which counts as 1, it goes to 2 and then to 3.
        const int before = platform::PlayerPrefs::GetInt(ConstantDefine::RESULT_REWARD_SKIN_INDEX, 1);
        UIManager::OpenWindow<SkinRewardView>(-1, {pet ? 3 : 2, true, pet});
        Seconds(0.4);  // the pop-up has popped in
        ASSERT_TRUE(Click("SkinRewardView/Node/ShowNode/Btns/NoThanks"));
        Frames(1);
        EXPECT_EQ(platform::PlayerPrefs::GetInt(ConstantDefine::RESULT_REWARD_SKIN_INDEX, 1), before + 1);
        EXPECT_FALSE(UIManager::GetWindow<SkinRewardView>());
    }
}

TEST_F(PopupsTest, AWonSuitIsWornAndThePopUpClosesThreeSecondsLater) {
    UIManager::OpenWindow<SkinRewardView>(-1, {2, false, false});  // suit 2: clothes 2 and 9
    Seconds(0.4);
    ASSERT_TRUE(Click("SkinRewardView/Node/ShowNode/Btns/SureBtn"));
    // Ownership and the worn suit are checked directly after the video, while the pop-up still
    // stands with its second panel; they do not wait for it to close.
    FinishVideo(true);
    EXPECT_TRUE(PlayerData::CheckSkinOwn(2));
    EXPECT_TRUE(PlayerData::CheckSkinOwn(9));
    EXPECT_EQ(PlayerData::GetCurrentBoySkinIndex(), 2);
    EXPECT_FALSE(Shown("SkinRewardView/Node/ShowNode"));
    EXPECT_TRUE(Shown("SkinRewardView/Node/GettenNode"));
    // The two waits bracket the closing: still open after 2.2 seconds, gone after another 0.5.
    Seconds(2.2);
    EXPECT_TRUE(UIManager::GetWindow<SkinRewardView>());
    Seconds(0.5);
    EXPECT_FALSE(UIManager::GetWindow<SkinRewardView>());
}

TEST_F(PopupsTest, SettingsSwitchTheStoredSwitchesAndOpenTheLinks) {
    // With launching off, a clicked link can be recognised by its address in the log, which is
    // captured from just before the click.
    platform::Device::SetLaunchesUrls(false);
    UIManager::OpenWindow<SettingView>();
    for (const char* row : {"Music", "Voice", "Shake"}) {
        EXPECT_TRUE(Shown(std::string("SettingView/Buttons/") + row + "/On")) << row;
        ASSERT_TRUE(Click(std::string("SettingView/Buttons/") + row + "/Click")) << row;
        EXPECT_TRUE(Shown(std::string("SettingView/Buttons/") + row + "/Off")) << row;
    }
    // The fallback is "1", so these pass only if the click really stored "0"; a missing key would
    // read as still on.
    EXPECT_EQ(platform::PlayerPrefs::GetString("GameSetting_music", "1"), "0");
    EXPECT_EQ(platform::PlayerPrefs::GetString("GameSetting_voice", "1"), "0");
    EXPECT_FALSE(PlayerData::IsShake());
    // A second click on the same row turns music back on, so the row toggles rather than only
    // switching off.
    ASSERT_TRUE(Click("SettingView/Buttons/Music/Click"));
    EXPECT_TRUE(Voice::GetMusic());

    platform::LogCapture log;
    ASSERT_TRUE(Click("SettingView/WrenInfo/IconGrid/Instagram"));
    EXPECT_TRUE(log.Contains(PreloadResourceData::GetUrlByPlatformName("Instagram")));
    EXPECT_TRUE(Shown("SettingView/GDPR_Btn"));  // the simulated network runs the detailed flow
    ASSERT_TRUE(Click("SettingView/GDPR_Btn"));
    Frames(1);
    EXPECT_EQ(platform::AdNetwork::OnScreen(), "consent");
    // The consent card is part of AdOverlay, not of a game window, so its button is found through
    // the scene and its handler invoked directly.
    platform::SceneManager::Find("AdOverlay")
        ->Find("Consent/Card/Accept")
        ->GetComponent<platform::Button>()
        ->OnClick.Invoke();
    Frames(1);
    EXPECT_NE(platform::AdNetwork::OnScreen(), "consent");
    ASSERT_TRUE(Click("SettingView/Frame/Close"));
    Frames(1);
    EXPECT_FALSE(UIManager::GetWindow<SettingView>());
}

TEST_F(PopupsTest, TheConsentButtonIsAbsentForTheSimpleFlow) {
    // Set before the window opens, so that SettingView finds the simple flow when it lays out its
    // buttons.
    platform::AdNetwork::Settings().ConsentFlow = platform::AdNetwork::ConsentFlowType::Simple;
    UIManager::OpenWindow<SettingView>();
    EXPECT_FALSE(Shown("SettingView/GDPR_Btn"));
}

TEST_F(PopupsTest, GuideStepsShowOnePanelAndTheArrowFromStepTwo) {
    platform::Node* target = platform::Node::Create("Target");
    GuideView* guide = UIManager::OpenWindow<GuideView>(-1, {platform::Handle<platform::Node>(target), 1});
    ASSERT_TRUE(guide);
    struct Case {
        int Step;
        bool Arrow;
        std::vector<bool> Panels;
    };
    // Step 5 has no panel of its own: the arrow stays while all three panels are hidden. Step 1 is
    // sent although the guide already opened on it, and must give the same picture.
    for (const Case& test : {Case{1, false, {true, false, false}}, Case{2, true, {false, true, false}},
                             Case{3, true, {false, false, true}}, Case{5, true, {false, false, false}}}) {
        EventListenerManager::SendEvent(ConstantDefine::GUIDE_NEXT_STEP, test.Step);
        EXPECT_EQ(Shown("GuideView/ArrowNode"), test.Arrow) << test.Step;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Shown("GuideView/Step" + std::to_string(i + 1)), test.Panels[i])
                << test.Step << " " << i;
    }
    // After step 5 this panel is hidden, yet its text can still be looked up. The node name has to
    // match the layout letter for letter, and the text means "tap to shoot the target".
    EXPECT_EQ(Ui("GuideView/Step2/BG/DargToAim")->GetComponent<platform::Text>()->GetText(), "点击射击目标");
}

}  // namespace
}  // namespace screenstest
