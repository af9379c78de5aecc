#include "core/event/EventHandle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Node;

namespace {

class EventHandleTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SceneManager::Shutdown(); }
    void TearDown() override { platform::SceneManager::Shutdown(); }
};

TEST_F(EventHandleTest, RegistEventAgainReTargetsTheOneForwarderOfThatKind) {
    Node* button = Node::Create("Button");
    std::vector<std::string> calls;
    auto* first =
        EventHandle::RegistEvent<EventHandle::Click>(button, [&](Node*) { calls.push_back("first"); });
    auto* second = EventHandle::RegistEvent<EventHandle::Click>(
        button, [&](Node* node) { calls.push_back("second:" + node->Name()); });
    EventHandle::RegistEvent<EventHandle::Down>(button, [&](Node*) { calls.push_back("down"); });

    EXPECT_EQ(first, second);
    EXPECT_EQ(button->GetComponents<EventHandle::Click>().size(), 1u);
    second->Forward();
    EXPECT_EQ(calls, (std::vector<std::string>{"second:Button"}));

    EXPECT_EQ(EventHandle::RegistEvent<EventHandle::Drag>(button, nullptr),
              EventHandle::RegistEvent<EventHandle::Drag>(button, [](Node*, platform::PointerEventData&) {}));
    EXPECT_EQ(button->GetComponents<EventHandle::Drag>().size(), 1u);
}

TEST_F(EventHandleTest, ForwarderWithoutCallbackDoesNothingAndACallbackMayReTargetItself) {
    Node* button = Node::Create("Button");
    button->AddComponent<EventHandle::Click>()->Forward();

    std::vector<std::string> calls;
    auto* click = EventHandle::RegistEvent<EventHandle::Click>(button, [&](Node* node) {
        EventHandle::RegistEvent<EventHandle::Click>(node, [&](Node*) { calls.push_back("replacement"); });
        calls.push_back("original, after re-targeting");
    });
    click->Forward();
    click->Forward();
    EXPECT_EQ(calls, (std::vector<std::string>{"original, after re-targeting", "replacement"}));
}

}  // namespace
