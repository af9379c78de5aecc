/*
 * Feeds pointer events in window pixels, runs frames and checks what the game then sees through
 * polling, axes and mouse hooks. Fed events take effect in the next frame, so each test feeds
 * first, runs a frame and only then looks. The last test records such a gesture and replays it,
 * comparing the frames in which the button changed.
 */
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Global because the hooks take no arguments and components are made by type alone; SetUp empties
// it for each test.
std::vector<std::string> g_hooks;

class MouseRecorder : public Component {
public:
    void OnMouseDown() override { g_hooks.push_back("down"); }
    void OnMouseDrag() override { g_hooks.push_back("drag"); }
    void OnMouseUp() override { g_hooks.push_back("up"); }
};

class InputTest : public testsupport::WorldTest {
protected:
    // A fixed screen height gives the vertical flip known numbers, and without a picker no node is
    // under the pointer until a test installs one.
    void SetUp() override {
        WorldTest::SetUp();
        Device::SetScreenSize(540, 960);
        Input::SetPointerPicker(nullptr);
        g_hooks.clear();
    }
    // The pickers capture raw node pointers, so the picker is dropped before the world and its
    // nodes go.
    void TearDown() override {
        Input::SetPointerPicker(nullptr);
        WorldTest::TearDown();
    }
    static void Frame() { Frames(1); }
    static void Feed(PointerEvent::Kind kind, float x, float y) { Input::Feed(PointerEvent{kind, x, y}); }
};

TEST_F(InputTest, PressAndReleaseAreReportedForExactlyOneFrame) {
    Feed(PointerEvent::Kind::Press, 100, 200);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::TouchCount(), 1);
    // Window pixels count from the top; the game's screen space from the bottom.
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 100);
    // A press 200 pixels below the top lies 760 above the bottom.
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 960 - 200);

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Feed(PointerEvent::Kind::Release, 100, 200);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AQuickClickInsideOneFrameIsSpreadOverTwoFrames) {
    Feed(PointerEvent::Kind::Press, 10, 10);
    Feed(PointerEvent::Kind::Release, 30, 10);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Position is held back with the release: x stays at 10 in the press frame and becomes 30 only
    // in the next.
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 10);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 30);
}

TEST_F(InputTest, HorizontalAxisIsThisFramesMotion) {
    // This first move only sets the starting point, so that the next frame's motion is measured
    // from (100, 100).
    Feed(PointerEvent::Kind::Move, 100, 100);
    Frame();
    Feed(PointerEvent::Kind::Move, 120, 90);
    Feed(PointerEvent::Kind::Move, 150, 80);
    Frame();
    // Both moves of the frame add up: 150 - 100 = 50 pixels give 5.0, a tenth per pixel.
    // Vertically 100 to 80 is 20 pixels upwards, hence plus 2.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, PointerHooksGoToThePickedNodeUntilRelease) {
    Node* model = Node::Create("model");
    model->AddComponent<MouseRecorder>();
    Input::SetPointerPicker([model](Vector2 screen) { return screen.x < 200 ? model : nullptr; });

    Feed(PointerEvent::Kind::Press, 100, 100);
    Frame();
    Feed(PointerEvent::Kind::Move, 400, 100);  // dragged off the model: still its gesture
    Frame();
    Feed(PointerEvent::Kind::Release, 400, 100);
    Frame();
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"down", "drag", "up"}));

    g_hooks.clear();
    // This press starts where the picker finds nothing, so the whole gesture reaches no node.
    Feed(PointerEvent::Kind::Press, 400, 100);
    Frame();
    Feed(PointerEvent::Kind::Release, 400, 100);
    Frame();
    EXPECT_TRUE(g_hooks.empty());
}

TEST_F(InputTest, ANodeDestroyedDuringTheGestureGetsNoMoreHooks) {
    Node* model = Node::Create("model");
    model->AddComponent<MouseRecorder>();
    Input::SetPointerPicker([model](Vector2) { return model; });
    Feed(PointerEvent::Kind::Press, 10, 10);
    Frame();
    // The button is still held here; neither a drag in the next frame nor the later release may
    // reach the node.
    SceneManager::Destroy(model);
    Frame();
    Feed(PointerEvent::Kind::Release, 10, 10);
    Frame();
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"down"}));
}

}  // namespace

TEST_F(InputTest, ARecordedGesturePlaysBackInTheSameFramesThroughTheSameInputPath) {
    std::vector<std::string> seen;
    auto observe = [&] {
        if (Input::GetMouseButtonDown(0)) seen.push_back("down " + std::to_string(Time::FrameCount()));
        if (Input::GetMouseButtonUp(0)) seen.push_back("up " + std::to_string(Time::FrameCount()));
    };
    InputRecording::StartRecording();
    const std::int64_t start = Time::FrameCount();
    Frame();
    Feed(PointerEvent::Kind::Press, 100, 200);
    Feed(PointerEvent::Kind::Release, 100, 200);  // same frame: the release waits for the next one
    Frame();
    observe();
    Frame();
    observe();
    Frame();
    Feed(PointerEvent::Kind::Move, 120, 220);
    Frame();
    const std::vector<RecordedPointerEvent> recorded = InputRecording::Recorded();
    ASSERT_EQ(recorded.size(), 3u);
    // Frames are counted from zero since recording began. The press came in the second frame, so
    // 1; the release was put off to the third, so 2; the move came in the fifth, so 4.
    EXPECT_EQ(recorded[0].Frame, 1);
    EXPECT_EQ(recorded[1].Frame, 2);
    EXPECT_EQ(recorded[2].Frame, 4);
    std::vector<std::string> live = seen;
    // Makes the frame numbers relative: with start at 10, "down 12" becomes "down 2". Live run and
    // replay begin at different frame counts and could not be compared otherwise.
    for (std::string& line : live) line = line.substr(0, line.find(' ')) + " " + std::to_string(std::stoll(line.substr(line.find(' ') + 1)) - start);

    // Clears what the live run left behind, so that everything seen below comes from the replay.
    Input::Reset();
    seen.clear();
    InputRecording::StartReplay(recorded);
    const std::int64_t replayStart = Time::FrameCount();
    // Three frames cover recorded frames 0 to 2, which hold the press and the release. The move in
    // frame 4 is still to come, so the replay is not finished until two more frames have run.
    for (int i = 0; i < 3; ++i) {
        Frame();
        observe();
    }
    std::vector<std::string> replayed = seen;
    for (std::string& line : replayed) line = line.substr(0, line.find(' ')) + " " + std::to_string(std::stoll(line.substr(line.find(' ') + 1)) - replayStart);
    EXPECT_EQ(replayed, live);
    EXPECT_FALSE(InputRecording::ReplayFinished());
    Frame();
    Frame();
    EXPECT_TRUE(InputRecording::ReplayFinished());
    EXPECT_EQ(Input::MousePosition().x, 120);
    // Recording state is static and would otherwise reach into later tests.
    InputRecording::Stop();
}
