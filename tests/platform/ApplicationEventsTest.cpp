/*
 * Checks that losing and regaining the foreground reaches the hooks of running components, in a
 * fixed order and once per change. The listeners write into a global list, which the fixture
 * clears together with the application state, since both outlive a test.
 */
#include "platform/engine/ApplicationEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> g_heard;

class Listener : public Component {
public:
    void OnApplicationFocus(bool hasFocus) override { g_heard.push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { g_heard.push_back(paused ? "pause" : "resume"); }
};

class ApplicationEventsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ApplicationEvents::Reset();
        g_heard.clear();
    }
    void TearDown() override {
        ApplicationEvents::Reset();
        WorldTest::TearDown();
    }
};

TEST_F(ApplicationEventsTest, ChangesReachRunningComponentsOnceEach) {
    Node::Create("listener")->AddComponent<Listener>();
    Node* hidden = Node::Create("hidden");
    hidden->AddComponent<Listener>();
    hidden->SetActive(false);
    Frames(1);
    // Going to the background drops focus before pausing, and coming back resumes before it gives
    // focus, so the two sequences mirror each other.
    ApplicationEvents::SetInForeground(false);
    ApplicationEvents::SetFocus(false);  // no change, no hook
    EXPECT_EQ(g_heard, (std::vector<std::string>{"blur", "pause"})) << "an inactive node hears nothing";
    EXPECT_FALSE(ApplicationEvents::HasFocus());
    EXPECT_TRUE(ApplicationEvents::IsPaused());
    ApplicationEvents::SetInForeground(true);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
