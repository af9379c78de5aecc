#include "ScreenFixture.h"

#include "core/define/Common.h"
#include "screens/ChangeSceneView.h"
#include "screens/CoinView.h"
#include "screens/FailedView.h"
#include "screens/GameView.h"
#include "screens/GuideView.h"
#include "screens/SettingView.h"
#include "screens/ShopView.h"
#include "screens/SkinRewardView.h"
#include "screens/SuccessView.h"
#include "screens/TapView.h"

#include <string>
#include <vector>

namespace screenstest {
namespace {

class LayoutsTest : public ScreenTest {};

// Every window and item template carries every node its script looks up: opening each (and the shop's
// three tabs, which build all cells) logs no missing node or component.
TEST_F(LayoutsTest, EveryWindowHasTheNodesItsScriptLooksUp) {
    platform::Node* target = platform::Node::Create("Target");
    struct Case {
        std::string_view Name;
        WindowArgs Args;
    };
    const std::vector<Case> cases = {
        {TapView::ViewName, {}},
        {GameView::ViewName, {}},
        {CoinView::ViewName, {}},
        {SuccessView::ViewName, {Common::LevelEndType::Win}},
        {FailedView::ViewName, {}},
        {ShopView::ViewName, {}},
        {SkinRewardView::ViewName, {1, false, false}},
        {ChangeSceneView::ViewName, {true}},
        {SettingView::ViewName, {}},
        {GuideView::ViewName, {platform::Handle<platform::Node>(target), 2}},
    };
    for (const Case& test : cases) {
        platform::LogCapture log;
        ASSERT_TRUE(UIManager::OpenWindow(test.Name, -1, test.Args)) << test.Name;
        if (test.Name == ShopView::ViewName) {
            EXPECT_TRUE(Click("ShopView/ButtonNode/BoyButton/Bg"));
            EXPECT_TRUE(Click("ShopView/ButtonNode/PetButton/Bg"));
        }
        Frames(2);
        for (const platform::LogCapture::Line& line : log.Lines())
            EXPECT_NE(line.Level, platform::LogLevel::Error) << test.Name << ": " << line.Text;
        UIManager::CloseAllWindows(true);
        Frames(1);
    }
}

}  // namespace
}  // namespace screenstest
