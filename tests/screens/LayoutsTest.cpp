#include "ScreenFixture.h"

#include "core/define/Common.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransformUtility.h"
#include "screens/ChangeSceneView.h"
#include "screens/CoinView.h"
#include "screens/FailedView.h"
#include "screens/GameView.h"
#include "screens/GuideView.h"
#include "screens/PressScale.h"
#include "screens/ScreenCover.h"
#include "screens/SettingView.h"
#include "screens/ShopView.h"
#include "screens/SkinRewardView.h"
#include "screens/SuccessView.h"
#include "screens/TapView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace screenstest {
namespace {

struct WindowCase {
    std::string_view Name;
    WindowArgs Args;
};

// Every window with arguments it opens with in the game; target is the tutorial's target node.
std::vector<WindowCase> EveryWindow(platform::Node* target) {
    return {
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
}

class LayoutsTest : public ScreenTest {
protected:
    struct ScreenRectPx {
        float Left, Bottom, Right, Top;
    };

    static ScreenRectPx OnScreen(platform::Node* node) {
        auto* rect = node->GetComponent<platform::RectTransform>();
        const auto corners = rect->GetWorldCorners();
        const platform::ScreenCamera* camera = rect->GetCanvas()->EventCamera();
        const platform::Vector2 a = platform::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const platform::Vector2 b = platform::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    // Everything a finger can hit: shown elements that take pointer events, except full-screen
    // backdrops and the cells of a scrolled list (its viewport is checked instead).
    static void Tappables(platform::Node* node, std::vector<platform::Node*>& out) {
        if (!node->ActiveInHierarchy() || node->GetComponent<platform::RectMask2D>()) return;
        auto* graphic = node->GetComponent<platform::Graphic>();
        if (graphic && graphic->RaycastTarget && !node->GetComponent<ScreenCover>()) out.push_back(node);
        for (int i = 0; i < node->ChildCount(); ++i)
            Tappables(node->GetChild(i), out);
    }
};

// Every window and item template carries every node its script looks up: opening each (and the shop's
// three tabs, which build all cells) logs no missing node or component.
TEST_F(LayoutsTest, EveryWindowHasTheNodesItsScriptLooksUp) {
    platform::Node* target = platform::Node::Create("Target");
    const std::vector<WindowCase> cases = EveryWindow(target);
    for (const WindowCase& test : cases) {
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

// On a phone-shaped screen, a tall one with a notch and a home bar, and a short tablet-like one, every
// button of every window lies inside the safe area and clear of the banner strip at the bottom.
TEST_F(LayoutsTest, EveryButtonStaysInsideTheSafeAreaAndClearOfTheBanner) {
    struct Screen {
        int Width, Height;
        float SafeTop, SafeBottom;
    };
    platform::Node* target = platform::Node::Create("Target");
    for (const Screen screen :
         {Screen{540, 960, 0, 0}, Screen{1080, 2340, 110, 60}, Screen{960, 1280, 0, 0}}) {
        platform::Device::SetScreenSize(screen.Width, screen.Height);
        platform::Device::SetSafeArea({0, screen.SafeBottom, static_cast<float>(screen.Width),
                                       screen.Height - screen.SafeTop - screen.SafeBottom});
        const float bottom = screen.SafeBottom + platform::AdNetwork::BannerHeightPixels();
        const float top = screen.Height - screen.SafeTop;
        for (const auto& [name, args] : EveryWindow(target)) {
            if (name == CoinView::ViewName || name == GuideView::ViewName) continue;  // nothing to tap
            ASSERT_TRUE(UIManager::OpenWindow(name, -1, args)) << name;
            if (name == GameView::ViewName) Ui("GameView/Skip")->SetActive(true);
            Seconds(0.6);  // entrances have settled
            std::vector<platform::Node*> tappables;
            Tappables(Ui(name), tappables);
            EXPECT_FALSE(tappables.empty()) << name;
            for (platform::Node* node : tappables) {
                const ScreenRectPx r = OnScreen(node);
                const std::string where = std::string(name) + " " + node->Path() + " at " +
                                          std::to_string(screen.Width) + "x" + std::to_string(screen.Height);
                EXPECT_GE(r.Left, -0.5f) << where;
                EXPECT_LE(r.Right, screen.Width + 0.5f) << where;
                EXPECT_GE(r.Bottom, bottom - 0.5f) << where << ": under the banner or the home bar";
                EXPECT_LE(r.Top, top + 0.5f) << where << ": under the notch";
            }
            UIManager::CloseAllWindows(true);
            Frames(1);
        }
    }
}

// A press shrinks a button to 0.94 while the finger is down; lifting it restores the size and clicks,
// sliding off restores the size without a click.
TEST_F(LayoutsTest, APressShrinksTheButtonUntilTheFingerLifts) {
    UIManager::OpenWindow<TapView>();
    Frames(1);
    platform::Node* button = Ui("TapView/SettingBtn");
    const platform::Vector3 rest = button->LocalScale();
    const std::optional<platform::Vector2> point = platform::EventSystem::ClickablePoint(button);
    ASSERT_TRUE(point);
    const float y = static_cast<float>(platform::Device::ScreenHeight()) - point->y;
    using Kind = platform::PointerEvent::Kind;

    platform::Input::Feed({Kind::Press, point->x, y});
    Frames(1);
    EXPECT_NEAR(button->LocalScale().x, rest.x * PressScale::DefaultScale, 1e-4f);
    platform::Input::Feed({Kind::Move, 5, 5});
    Frames(1);
    EXPECT_NEAR(button->LocalScale().x, rest.x, 1e-4f) << "sliding off springs back";
    platform::Input::Feed({Kind::Release, 5, 5});
    Frames(1);
    EXPECT_FALSE(UIManager::GetWindow<SettingView>());

    platform::Input::Feed({Kind::Press, point->x, y});
    Frames(1);
    platform::Input::Feed({Kind::Release, point->x, y});
    Frames(1);
    EXPECT_NEAR(button->LocalScale().x, rest.x, 1e-4f);
    EXPECT_TRUE(UIManager::GetWindow<SettingView>()) << "the press still clicks";
}

// The result screens cover the HUD: its bars, bubbles, level label, coin counter and skip button go.
TEST_F(LayoutsTest, AResultScreenHidesTheHudsPlayParts) {
    for (bool won : {true, false}) {
        UIManager::OpenWindow<GameView>();
        Seconds(0.4);
        ASSERT_TRUE(Shown("GameView/LoveProgressNode"));
        if (won)
            UIManager::OpenWindow<SuccessView>(-1, {Common::LevelEndType::Win});
        else
            UIManager::OpenWindow<FailedView>();
        Frames(1);
        for (const char* part : {"LoveProgressNode", "Dialog", "LevelNode", "CoinNode", "Skip"})
            EXPECT_FALSE(Shown(std::string("GameView/") + part))
                << part << (won ? " under the win" : " under the loss");
        UIManager::CloseAllWindows(true);
        Frames(1);
    }
}

}  // namespace
}  // namespace screenstest
