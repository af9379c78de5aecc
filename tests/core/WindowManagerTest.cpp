/*
 * Opens, closes and looks up windows through UIManager, fades and stacks message boxes, and
 * finally checks how a list of items is matched to new data. The window tests share static state:
 * the open windows behind UIManager, the list gOpenings that records each TapView opening with its
 * arguments, and the counter MessageBox::DefaultLayer. Closing a window or box takes effect in two
 * stages, the bookkeeping at once and the node's destruction later, so Frames is called wherever a
 * check depends on the second stage. The item test at the end needs no window or frame.
 */
#include "FlowFixture.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/ui/FadeView.h"
#include "core/ui/IBaseItem.h"
#include "core/ui/UIManager.h"
#include "core/ui/ViewItemRefreshHelper.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <any>

using flowtest::FlowTest;
using flowtest::TapView;

namespace {

using WindowManagerTest = FlowTest;

TEST_F(WindowManagerTest, OpeningTwiceInitialisesOnceAndAReopenedWindowIsAFreshClone) {
    TapView* first = UIManager::OpenWindow<TapView>(-1, {7});
    ASSERT_NE(first, nullptr);
    // The second call hands back the same window and its argument 8 goes nowhere: the one recorded
    // opening still holds 7.
    EXPECT_EQ(UIManager::OpenWindow<TapView>(-1, {8}), first);
    // Fatal on purpose, since the next line indexes the first record and must not run on an empty
    // list.
    ASSERT_EQ(flowtest::gOpenings.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(flowtest::gOpenings[0].Args.at(0)), 7);
    EXPECT_EQ(first->GetNode()->Parent(), UIManager::UiRoot());
    EXPECT_TRUE(first->IsActive);

    UIManager::CloseWindow<TapView>(true);
    EXPECT_FALSE(first->IsActive);
    EXPECT_EQ(UIManager::GetWindow<TapView>(), nullptr);
    // Reopening before a frame has passed puts the new clone in place while the old one still
    // awaits destruction, which is the order the check after Frames depends on.
    TapView* second = UIManager::OpenWindow<TapView>();
    Frames(1);  // the closed clone's own destruction must not unregister the new one
    EXPECT_NE(second, first);
    EXPECT_EQ(UIManager::GetWindow<TapView>(), second);
    EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"TapView", "TapView"}));
}

TEST_F(WindowManagerTest, ClosedButKeptWindowsReopenWithInitAndCloseAllSparesForeverWindows) {
    TapView* tap = UIManager::OpenWindow<TapView>();
    // With false the window is switched off but stays registered, so GetWindow still finds it.
    // Opening it again reuses the node, applies sibling index 0 and counts as a second opening.
    UIManager::CloseWindow("TapView", false);
    EXPECT_FALSE(tap->GetNode()->ActiveSelf());
    EXPECT_EQ(UIManager::GetWindow<TapView>(), tap);
    EXPECT_EQ(UIManager::OpenWindow<TapView>(0), tap);
    EXPECT_TRUE(tap->GetNode()->ActiveSelf());
    EXPECT_EQ(tap->GetNode()->GetSiblingIndex(), 0);
    EXPECT_EQ(flowtest::gOpenings.size(), 2u);

    UIManager::OpenWindow<flowtest::GameView>();
    UIManager::OpenWindow<flowtest::CoinView>();
    UIManager::OpenWindow<flowtest::ForeverView>();
    UIManager::CloseAllWindows(true);
    // Closing a name that was never opened must pass without effect on the windows that remain.
    UIManager::CloseWindow("NotAWindow", true);
    Frames(1);
    EXPECT_EQ(UIManager::OpenWindowNames(), (std::vector<std::string>{"ForeverView"}));
    EXPECT_NE(UIManager::GetWindow<flowtest::ForeverView>(), nullptr);
}

TEST_F(WindowManagerTest, AWindowWithoutATemplateLogsAnErrorAndOpensNothing) {
    platform::LogCapture log;
    EXPECT_EQ(UIManager::OpenWindow("ShopView"), nullptr);
    // The error has to name the full template path, not just the window, so that the missing
    // prefab can be found from the log.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "UI/Prefab/ShopView"));
    EXPECT_EQ(UIManager::GetWindow("ShopView"), nullptr);
    EXPECT_TRUE(UIManager::OpenWindowNames().empty());
}

TEST_F(WindowManagerTest, UiRootSurvivesSceneLoadsWithTheFadeScreenOnIt) {
    platform::Node* root = UIManager::UiRoot();
    EXPECT_EQ(root->Name(), "UiRoot");
    EXPECT_NE(root->GetComponent<platform::Canvas>(), nullptr);
    UIManager::OpenWindow<FadeView>();
    // Both the root and the window on it must outlive the scene that was current when they were
    // made; the frame that follows gives any pending destruction its chance to run.
    platform::SceneManager::LoadScene("Elsewhere");
    Frames(1);
    EXPECT_EQ(UIManager::UiRoot(), root);
    EXPECT_NE(UIManager::GetWindow<FadeView>(), nullptr);
}

TEST_F(WindowManagerTest, FadeHideUncoversTheScreenInOneSecondThenClosesAndCallsBack) {
    FadeView* fade = UIManager::OpenWindow<FadeView>();
    ASSERT_NE(fade, nullptr);
    int called = 0;
    fade->Hide([&] { ++called; });
    // After 59 frames the fade is still under way and after 62 it is over, so the callback and the
    // closing must both fall within the last three frames.
    Frames(59);
    EXPECT_EQ(called, 0);
    EXPECT_NE(UIManager::GetWindow<FadeView>(), nullptr);
    Frames(3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(UIManager::GetWindow<FadeView>(), nullptr);
}

TEST_F(WindowManagerTest, MessageBoxesStackTheirDrawingOrderAndGiveItBack) {
    MessageBox* first = MessageBox::Create("one");
    MessageBox* second = MessageBox::Create("two");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each box takes the current DefaultLayer as its sorting order and raises it by one: 20 for
    // the first, 21 for the second, leaving 22 for the next.
    EXPECT_EQ(first->GetNode()->GetComponent<platform::Canvas>()->SortingOrder, 20);
    EXPECT_EQ(second->GetNode()->GetComponent<platform::Canvas>()->SortingOrder, 21);
    EXPECT_EQ(MessageBox::DefaultLayer, 22);
    EXPECT_EQ(second->GetNode()->Find("Text")->GetComponent<platform::Text>()->GetText(), "two");
    EXPECT_EQ(second->GetNode()->Name(), "MessageBox");
    EXPECT_FLOAT_EQ(second->GetNode()->LocalPosition().y, 400);
    // At 30 frames the box has risen from its start at 400 and still exists; by 100 frames both
    // boxes are gone and have lowered the counter from 22 back to 20.
    Frames(30);
    EXPECT_GT(second->GetNode()->LocalPosition().y, 400);
    Frames(70);
    EXPECT_EQ(MessageBox::DefaultLayer, 20);
    EXPECT_EQ(UIManager::UiRoot()->FindDeep("MessageBox"), nullptr);

    MessageBox::Create("three");
    MessageBox::Create("four");
    // The event gives both layers back immediately, while the nodes vanish with the next frame. A
    // move that still completed afterwards would give its layer back twice and push the counter
    // below 20.
    EventListenerManager::SendEvent(ConstantDefine::REMOVE_MESSAGE_BOX);
    EXPECT_EQ(MessageBox::DefaultLayer, 20);
    Frames(1);
    EXPECT_EQ(UIManager::UiRoot()->FindDeep("MessageBox"), nullptr);
    Frames(100);  // the stopped moves never complete
    EXPECT_EQ(MessageBox::DefaultLayer, 20);
}

// Records what reached it: the callbacks append each value to Shown, so a repeated refresh would
// show up as an extra element.
struct Item : IBaseItem {
    std::vector<int> Shown;
    bool Hidden = false;
    void SetData(const WindowArgs&) override {}
    void Refresh(const WindowArgs&) override {}
    void Hide() override { Hidden = true; }
};

TEST(ViewItemRefreshHelperTest, RefreshesInPlaceHidesSurplusAndGeneratesWhatIsMissing) {
    struct Case {
        int Items;
        int Entries;
        int Refreshed;
        int Hidden;
        int Generated;
    };
    // Five items for three entries refresh 3 and hide 2; three items for five entries refresh 3
    // and generate 2. Equal counts and an empty item list are the edges.
    for (const Case& c :
         {Case{5, 3, 3, 2, 0}, Case{3, 5, 3, 0, 2}, Case{3, 3, 3, 0, 0}, Case{0, 2, 0, 0, 2}}) {
        // Owns the items while the helper works on plain pointers, which stay valid when this
        // vector grows because each item is allocated separately.
        std::vector<std::unique_ptr<Item>> owned;
        std::vector<Item*> items;
        for (int i = 0; i < c.Items; ++i)
            items.push_back(owned.emplace_back(std::make_unique<Item>()).get());
        std::vector<int> data(c.Entries);
        for (int i = 0; i < c.Entries; ++i)
            data[i] = i * 10;
        int refreshed = 0, generated = 0;
        ViewItemRefreshHelper::RefreshItem<Item, int>(
            items, data,
            [&](const int& value) {
                ++generated;
                // A generated item goes to the end of the list, so its index matches the entry it
                // was made for.
                items.push_back(owned.emplace_back(std::make_unique<Item>()).get());
                items.back()->Shown.push_back(value);
            },
            [&](Item* item, const int& value) {
                ++refreshed;
                item->Shown.push_back(value);
            });
        int hidden = 0;
        for (Item* item : items)
            hidden += item->Hidden;
        EXPECT_EQ(refreshed, c.Refreshed) << c.Items << "/" << c.Entries;
        EXPECT_EQ(hidden, c.Hidden) << c.Items << "/" << c.Entries;
        EXPECT_EQ(generated, c.Generated) << c.Items << "/" << c.Entries;
        // Each entry must appear once and at its own index: with three items and five entries, the
        // last generated item shows exactly 40.
        for (int i = 0; i < c.Entries; ++i)
            EXPECT_EQ(items[i]->Shown, std::vector<int>{i * 10});
    }
}

}  // namespace
