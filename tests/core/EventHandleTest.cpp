/*
 * Sends pointer events through the input system to a button on a canvas and checks which
 * registered callbacks run. The fixture builds the scene, and the tests attach forwarders with
 * RegistEvent and compare what the callbacks recorded. Registering the same kind again on a node
 * keeps the one component and swaps its callback.
 */
#include "core/event/EventHandle.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Input;
using platform::Node;
using platform::PointerEvent;
using platform::Vector2;

namespace {

// A 200 × 200 button in the middle of a 540 × 960 screen, tapped through the real input path.
class EventHandleTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform::Device::SetScreenSize(540, 960);
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        Button = Node::Create("Button", canvas);
        Button->AddComponent<platform::RectTransform>()->SetSizeDelta({200, 200});
        Button->AddComponent<platform::Image>();
    }

    // Screen points from the top-left, as the window reports them.
    static void Feed(PointerEvent::Kind kind, float x, float y) {
        Input::Feed(PointerEvent{kind, x, y});
        // One frame per event, so that each is processed before the next is fed.
        Frames(1);
    }
    static void Tap() {
        // The centre of the screen: 540 / 2 = 270 and 960 / 2 = 480, which is also the middle of
        // the button.
        Feed(PointerEvent::Kind::Move, 270, 480);
        Feed(PointerEvent::Kind::Press, 270, 480);
        Feed(PointerEvent::Kind::Release, 270, 480);
    }

    Node* Button = nullptr;
    std::vector<std::string> Calls;
};

TEST_F(EventHandleTest, RegistEventAgainReTargetsTheOneForwarderOfThatKind) {
    Tap();  // no forwarder yet, and then one without a callback: nothing happens
    Button->AddComponent<EventHandle::Click>();
    Tap();

    auto* first =
        EventHandle::RegistEvent<EventHandle::Click>(Button, [&](Node*) { Calls.push_back("first"); });
    auto* second = EventHandle::RegistEvent<EventHandle::Click>(
        Button, [&](Node* node) { Calls.push_back("second:" + node->Name()); });
    EventHandle::RegistEvent<EventHandle::Down>(Button, [&](Node*) { Calls.push_back("down"); });
    EXPECT_EQ(first, second);
    // The Click component added by hand earlier is reused too, or there would be two.
    EXPECT_EQ(Button->GetComponents<EventHandle::Click>().size(), 1u);

    Tap();
    // Press comes before release, so "down" is recorded first. The two earlier taps left nothing,
    // and "first" is missing because its callback was replaced.
    EXPECT_EQ(Calls, (std::vector<std::string>{"down", "second:Button"}));
}

TEST_F(EventHandleTest, ACallbackMayReTargetItsOwnButton) {
    EventHandle::RegistEvent<EventHandle::Click>(Button, [&](Node* node) {
        EventHandle::RegistEvent<EventHandle::Click>(node, [&](Node*) { Calls.push_back("replacement"); });
        // This push still uses the lambda's captures after the forwarder has been given a new
        // callback, so the running callable must stay alive until it returns. The replacement
        // waits for the next tap.
        Calls.push_back("original, after re-targeting");
    });
    Tap();
    Tap();
    EXPECT_EQ(Calls, (std::vector<std::string>{"original, after re-targeting", "replacement"}));
}

TEST_F(EventHandleTest, DragForwardersReceiveThePointerData) {
    std::vector<float> deltas;
    // Records -1 so that the final loop would expose this callback if it survived the second
    // registration.
    EventHandle::RegistEvent<EventHandle::Drag>(
        Button, [&](Node*, platform::PointerEventData&) { deltas.push_back(-1); });
    EventHandle::RegistEvent<EventHandle::Drag>(
        Button, [&](Node*, platform::PointerEventData& data) { deltas.push_back(data.Delta.x); });
    EXPECT_EQ(Button->GetComponents<EventHandle::Drag>().size(), 1u);

    platform::EventSystem::SetDragThreshold(5);
    Feed(PointerEvent::Kind::Move, 270, 480);
    Feed(PointerEvent::Kind::Press, 270, 480);
    // A move of 30 points, well past the drag threshold of 5. The next goes from 300 to 310, which
    // makes the last recorded delta 10.
    Feed(PointerEvent::Kind::Move, 300, 480);
    Feed(PointerEvent::Kind::Move, 310, 480);
    Feed(PointerEvent::Kind::Release, 310, 480);
    ASSERT_FALSE(deltas.empty());
    EXPECT_EQ(deltas.back(), 10.0f);
    for (float delta : deltas)
        EXPECT_GT(delta, 0.0f);
}

}  // namespace
