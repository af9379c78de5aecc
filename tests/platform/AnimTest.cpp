/*
 * Tests the animation players against small JSON assets: single clips, a state machine, the
 * one-clip player and the timeline director. The fixture writes the assets into a temporary
 * resource folder and registers a custom clip type that records its calls; a test then builds a
 * node tree, adds a player and steps whole frames. Results are read back from the nodes, the
 * player, the log and the global call list. Frames are 1/60 s long and a player's first frame is
 * at time 0, so a clip of one second needs 61 frames to reach its end.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationBinding.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/TimelineClipRegistry.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float Near = 1e-4f;

// Arm rises 2 units and the model makes a full turn over one second; the prop hides at half time.
const char* SwingClip = R"({
  "Loop": false,
  "Curves": [
    {"Path": "Model/Arm", "Property": "Position", "Keys": [[0, 0, 0, 0], [1, 0, 2, 0]]},
    {"Path": "Model", "Property": "Euler", "Keys": [[0, 0, 0, 0], [1, 0, 360, 0]]},
    {"Path": "Model/Arm", "Property": "Rotation", "Keys": [[0, 0, 0, 0, 1], [1, 0, 0.7071068, 0, 0.7071068]]},
    {"Path": "Model/Prop", "Property": "Active", "Keys": [[0, true], [0.5, false]]},
    {"Path": "", "Property": "Scale", "Keys": [[0, 1, 1, 1], [1, 3, 3, 3]]}
  ]
})";

// States of a small couple-like machine; each clip marks its state by the x position of "Body".
const char* CoupleController = R"({
  "Layers": [{
    "Name": "Base Layer",
    "Default": "Idle",
    "States": [
      {"Name": "Idle", "Clip": {"Loop": true, "Curves": [{"Path": "Body", "Property": "Position", "Keys": [[0, 1, 0, 0]]}]}},
      {"Name": "Walk", "Clip": "Anim/Walk"},
      {"Name": "Hit", "Clip": {"Length": 0.5, "Curves": [{"Path": "Body", "Property": "Position", "Keys": [[0, 3, 0, 0]]}]}},
      {"Name": "Fly", "Speed": 2, "Clip": {"Length": 1, "Curves": [{"Path": "Body", "Property": "Position", "Keys": [[0, 4, 0, 0]]}]}}
    ],
    "Transitions": [
      {"From": "Idle", "To": "Walk", "Trigger": "ToWalk"},
      {"From": "Walk", "To": "Hit", "Trigger": "Hit"},
      {"From": "Hit", "To": "Idle", "ExitTime": 1},
      {"From": "Fly", "To": "Idle", "ExitTime": 1},
      {"AnyState": true, "To": "Fly", "Trigger": "Fly"}
    ]
  }]
})";

const char* WalkClip =
    R"({"Loop": true, "Curves": [{"Path": "Body", "Property": "Position", "Keys": [[0, 2, 0, 0], [1, 2, 0, 0]]}]})";
// A full turn takes 2 s, so the clip turns 90 degrees in each half second.
const char* SpinClip =
    R"({"Loop": true, "Curves": [{"Path": "", "Property": "Euler", "Keys": [[0, 0, 0, 0], [2, 0, 360, 0]]}]})";

// Records what the director asks of a custom clip, with the frame it happened on.
std::vector<std::string> g_clipCalls;
// Run by a recording clip from inside its start call, so a test can stop or destroy the director
// while the director is still firing clips.
std::function<void(const TimelineClipContext&)> g_onStart;

// Writes one line per call, such as "first start @4 on Player": label, call, frame number and
// bound node, with "-" when nothing is bound. The tests compare whole lines, so a change of format
// breaks them.
class RecordingClip : public TimelineClipBehaviour {
public:
    explicit RecordingClip(std::string label) : label_(std::move(label)) {}
    void OnClipStart(const TimelineClipContext& context) override {
        Record("start", context);
        // The start is recorded before the hook runs, so the line is there even if the hook ends
        // the playback or destroys the node.
        if (g_onStart) g_onStart(context);
    }
    void OnClipEnd(const TimelineClipContext& context) override { Record("end", context); }

private:
    void Record(const char* what, const TimelineClipContext& context) {
        std::string bound = context.Bound ? context.Bound->Name() : "-";
        g_clipCalls.push_back(label_ + " " + what + " @" + std::to_string(Time::FrameCount()) + " on " +
                              bound);
    }
    std::string label_;
};

// Each test gets its own resource folder with the four shared assets, and the global call list and
// hook start out empty.
class AnimTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Write("Anim/Swing", SwingClip);
        Write("Anim/Walk", WalkClip);
        Write("Anim/Spin", SpinClip);
        Write("Anim/Couple", CoupleController);
        g_clipCalls.clear();
        g_onStart = nullptr;
        // Timelines name this type in a clip's "Type" field; the factory gets that clip's JSON
        // fields and reads "Label", falling back to "?".
        TimelineClipRegistry::Register("RecordClip", [](const Json& fields) {
            return std::make_unique<RecordingClip>(fields.value("Label", std::string("?")));
        });
    }
    void TearDown() override {
        WorldTest::TearDown();
        g_onStart = nullptr;
    }

    // The path is the resource name without its extension: "Anim/Walk" becomes Anim/Walk.json in
    // the temporary folder. The stream is a temporary that closes at the end of its statement, so
    // the file is complete when the call returns.
    void Write(const std::string& path, const std::string& text) {
        auto file = resources_.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A character-like tree: Root/Model/{Arm,Prop} and Root/Body.
    static Node* MakeRig() {
        Node* root = Node::Create("Root");
        Node* model = Node::Create("Model", root);
        Node::Create("Arm", model);
        Node::Create("Prop", model);
        Node::Create("Body", root);
        return root;
    }
    // Needs a Body child under the root. The x it returns tells which state's clip was written
    // last: 1 Idle, 2 Walk, 3 Hit, 4 Fly.
    static float BodyX(Node* root) { return root->Find("Body")->LocalPosition().x; }

    testsupport::TempResourceFolder resources_;
};

TEST_F(AnimTest, ClipSamplesPositionsRotationsScaleAndActiveFlagsOfChildPaths) {
    auto clip = AnimationAssets::Clip("Anim/Swing");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    EXPECT_EQ(clip->Name(), "Swing");

    // Expected pose per time. At 0.25 the arm is at 0.25 * 2 = 0.5, the model at 90 degrees, the
    // arm's quaternion a quarter of the way to 90 at 22.5, and the scale 1 + 0.25 * 2 = 1.5. The
    // active flag is not interpolated: it switches at its key at 0.5.
    struct Case {
        double time;
        float armY, modelYaw, armYaw, scale;
        bool propActive;
    };
    // Euler curves pass through 180° (a quaternion slerp from 0° to 360° would not turn at all);
    // past the end a clip that does not loop holds its last pose.
    const Case cases[] = {{0, 0, 0, 0, 1, true},       {0.25, 0.5f, 90, 22.5f, 1.5f, true},
                          {0.5, 1, 180, 45, 2, false}, {0.75, 1.5f, 270, 67.5f, 2.5f, false},
                          {1, 2, 360, 90, 3, false},   {5, 2, 360, 90, 3, false}};
    Node* root = MakeRig();
    AnimationBinding binding;
    for (const Case& c : cases) {
        SCOPED_TRACE("time " + std::to_string(c.time));
        clip->Sample(root, clip->LocalTime(c.time, false), 1, binding);
        EXPECT_NEAR(root->Find("Model/Arm")->LocalPosition().y, c.armY, Near);
        Quaternion expectedModel = Quaternion::Euler(0, c.modelYaw, 0);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1; a turn of 360 degrees gives the negative of no turn.
        EXPECT_NEAR(std::abs(Quaternion::Dot(root->Find("Model")->LocalRotation(), expectedModel)), 1, Near);
        EXPECT_NEAR(std::abs(Quaternion::Dot(root->Find("Model/Arm")->LocalRotation(),
                                             Quaternion::Euler(0, c.armYaw, 0))),
                    1, Near);
        EXPECT_NEAR(root->LocalScale().x, c.scale, Near);
        EXPECT_EQ(root->Find("Model/Prop")->ActiveSelf(), c.propActive);
    }
    EXPECT_NEAR(clip->LocalTime(1.25, true), 0.25, 1e-9) << "a looping player wraps";
}

TEST_F(AnimTest, MalformedClipCurvesAndMissingAssetsAreLoggedNotFatal) {
    LogCapture log;
    // The first curve gives only two numbers after the time where a position needs three, the
    // second names a property that is not known, and the third is valid.
    auto clip = AnimationClip::FromJson(Json::parse(R"({"Curves": [
        {"Path": "A", "Property": "Position", "Keys": [[0, 1, 2]]},
        {"Path": "A", "Property": "Colour", "Keys": [[0, 1, 2, 3]]},
        {"Path": "A", "Property": "Active", "Keys": [[0, false]]}]})"),
                                        "Broken");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Curves().size(), 1u) << "only the well-formed curve is kept";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation clip 'Broken': skipped a malformed curve"));

    EXPECT_FALSE(AnimationAssets::Clip("Anim/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation resource 'Anim/Missing' not found"));
    // The file exists but does not parse, which is reported differently from a missing one; both
    // give a null asset.
    Write("Anim/Garbage", "{ not json");
    EXPECT_FALSE(AnimationAssets::Controller("Anim/Garbage"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation resource 'Anim/Garbage' is not valid JSON"));
}

TEST_F(AnimTest, AnimatorFollowsTriggersExitTimesAndAnyStateTransitions) {
    Node* root = MakeRig();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("Anim/Couple");
    ASSERT_TRUE(animator->Controller());
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle") << "the default state before the first frame";
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(root), 1);

    {
        LogCapture log;
        animator->SetTrigger("NoSuchTrigger");
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
        EXPECT_TRUE(log.Lines().empty()) << "an unknown trigger is ignored without a word";
    }

    // A trigger no transition of the current state uses stays set until a later state uses it.
    animator->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Hit"));
    animator->SetTrigger("ToWalk");
    // Hit is already set, so Walk could be left at once, but the frame takes a single transition:
    // Walk now, Hit in the next.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(BodyX(root), 2) << "the new state's clip is written in the frame of the transition";
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hit");
    EXPECT_FALSE(animator->IsTriggerSet("Hit")) << "the transition used the trigger";

    // Hit lasts 0.5 s = 30 frames, then its exit-time transition returns to Idle.
    Frames(29);
    // The entering frame puts Hit at time 0, so after 29 more it is at 0.483 s, and the 30th
    // reaches the 0.5 s where ExitTime 1 applies.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(BodyX(root), 1);

    // Any state: Fly from Idle; its speed 2 halves its one-second clip.
    animator->SetTrigger("Fly");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Fly");
    Frames(29);
    EXPECT_EQ(animator->GetCurrentStateName(), "Fly");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimTest, AnimatorPlaysStatesDirectlyAndHonoursSpeedTimeScaleAndDisabling) {
    Node* root = MakeRig();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("Anim/Couple");

    // Play changes the state at once, without waiting for a frame; the pose is written by the next
    // frame, at time 0.
    animator->Play("Hit");
    EXPECT_EQ(animator->GetCurrentStateName(), "Hit");
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(root), 3);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0);

    {
        LogCapture log;
        animator->Play("winIdle");
        EXPECT_EQ(animator->GetCurrentStateName(), "Hit");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'winIdle'"));
    }
    EXPECT_EQ(animator->GetCurrentStateName(5), "") << "a layer that does not exist";

    // Time scale 0 freezes a normal animator; an unscaled one runs on.
    Time::SetTimeScale(0);
    // Sixty frames are twice the length of Hit, so it would be long over if scaled time still ran.
    Frames(60);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hit");
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Frames(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    Time::SetTimeScale(1);

    // The third argument is a start point as a fraction of the clip; speed 0 then keeps it there
    // over 100 frames.
    animator->Play("Hit", 0, 0.5f);
    animator->SetSpeed(0);
    Frames(100);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f, Near);

    // Switching off returns to the default state and forgets triggers, as a re-shown prop expects.
    animator->SetTrigger("Fly");
    // No frame has run since the trigger was set, so it is still pending when the node goes off,
    // and only the switch itself can have cleared it.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Fly"));
}

// The fade lasts 0.25 s, or 15 frames, counted from the first frame after the call. Hit's own exit
// comes at 0.5 s, so it cannot interfere before the fade is over.
TEST_F(AnimTest, AnimatorCrossFadeBlendsFromTheCurrentPose) {
    Node* root = MakeRig();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("Anim/Couple");
    Frames(1);
    animator->CrossFade("Hit", 0.25f);  // Idle writes x = 1, Hit x = 3
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    Frames(8);  // 8 frames of 15 into the fade
    // 8/15 of the way from 1 to 3 is about 2.07; the wide bounds only ask for a mixture of both
    // poses and do not fix the shape of the fade.
    EXPECT_GT(BodyX(root), 1.5f);
    EXPECT_LT(BodyX(root), 3.0f);
    Frames(7);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(BodyX(root), 3);
}

TEST_F(AnimTest, LegacyAnimationPlaysItsDefaultClipWhenEnabled) {
    Node* display = Node::Create("Display");
    auto* animation = display->AddComponent<Animation>();
    animation->SetEnabled(false);
    animation->SetClip("Anim/Spin");
    Frames(10);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(std::abs(Quaternion::Dot(display->LocalRotation(), Quaternion::Identity())), 1, Near);

    animation->SetEnabled(true);  // as an item display is switched to spinning
    EXPECT_TRUE(animation->IsPlaying("Spin"));
    Frames(31);  // first frame writes time 0, then 30 frames = 0.5 s of a 2 s turn
    EXPECT_NEAR(std::abs(Quaternion::Dot(display->LocalRotation(), Quaternion::Euler(0, 90, 0))), 1, Near);

    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());

    // Once: plays to the end, keeps the last pose and stops.
    Node* rig = MakeRig();
    auto* once = rig->AddComponent<Animation>();
    once->SetClip("Anim/Swing");
    EXPECT_TRUE(once->Play());
    // One frame for time 0 and 60 more for the one-second clip.
    Frames(61);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_NEAR(rig->Find("Model/Arm")->LocalPosition().y, 2, Near);
    EXPECT_FALSE(once->Play("NoSuchClip"));
    EXPECT_TRUE(once->Play("Swing"));
    EXPECT_TRUE(once->IsPlaying("Swing"));
}

TEST_F(AnimTest, TimelineFiresCustomClipsOnTheirFramesAndDrivesActivationAndAnimationTracks) {
    Write("Timeline/Result", R"({
      "Tracks": [
        {"Type": "Custom", "Name": "Events", "Target": "Player", "Clips": [
          {"Start": 0, "Duration": 0.1, "Type": "RecordClip", "Label": "first"},
          {"Start": 0.5, "Duration": 0.25, "Type": "RecordClip", "Label": "second"},
          {"Start": 1.005, "Duration": 0.001, "Type": "RecordClip", "Label": "instant"}]},
        {"Type": "Custom", "Clips": [{"Start": 0.2, "Duration": 0.1, "Type": "NotRegistered"}]},
        {"Type": "Activation", "Target": "Confetti", "PostPlayback": "Revert", "Clips": [{"Start": 0.25, "Duration": 0.5}]},
        {"Type": "Animation", "Target": "Player", "Clips": [{"Start": 1, "Clip": "Anim/Swing"}]}
      ]
    })");
    Node* player = MakeRig();
    player->SetName("Player");
    Node* confetti = Node::Create("Confetti");
    // Starts inactive, so that an active flag can come only from the activation track.
    confetti->SetActive(false);
    Node* holder = Node::Create("TimeLineRoot");
    auto* director = holder->AddComponent<PlayableDirector>();
    director->SetPlayOnAwake(false);
    director->SetWrapMode(DirectorWrapMode::None);
    LogCapture log;
    director->SetPlayableAsset("Timeline/Result");
    // The length is the latest clip end: Swing starts at 1 s, gives no duration and so uses its
    // own length of 1 s.
    EXPECT_DOUBLE_EQ(director->Duration(), 2.0);

    Frames(3);  // frames 1..3: not playing yet
    EXPECT_EQ(director->State(), PlayState::Stopped);
    director->Play();  // plays from frame 4 on: frame 4 + n is time n/60
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no behaviour for clip type 'NotRegistered'"));
    Frames(1);
    EXPECT_EQ(g_clipCalls, (std::vector<std::string>{"first start @4 on Player"}));
    Frames(14);  // frame 18: t = 0.2333
    EXPECT_FALSE(confetti->ActiveSelf());
    Frames(1);  // frame 19: t = 0.25
    EXPECT_TRUE(confetti->ActiveSelf());
    Frames(15);  // frame 34: t = 0.5
    EXPECT_EQ(g_clipCalls.back(), "second start @34 on Player");
    Frames(29);  // frame 63: t = 0.9833
    EXPECT_FALSE(confetti->ActiveSelf()) << "the activation clip ended at 0.75";
    EXPECT_EQ(g_clipCalls.back(), "second end @49 on Player");
    // The frame before was at 1.0 and this one is at 1.0167, while the clip runs from 1.005 to
    // 1.006. Asking only whether the current time is inside a clip would miss it.
    Frames(2);  // frame 65: t = 1.0167; the instant clip lies wholly inside this frame
    EXPECT_EQ(g_clipCalls,
              (std::vector<std::string>{"first start @4 on Player", "first end @10 on Player",
                                        "second start @34 on Player", "second end @49 on Player",
                                        "instant start @65 on Player", "instant end @65 on Player"}))
        << "a clip shorter than a frame still starts and ends";
    Frames(29);  // frame 94: t = 1.5, half the swing on the player
    EXPECT_NEAR(player->Find("Model/Arm")->LocalPosition().y, 1, Near);
    // This is n = 120. The last pose must be written before the rewind, or the arm would stay
    // short of 2.
    Frames(30);  // t = 2.0: the end; None stops and rewinds
    EXPECT_NEAR(player->Find("Model/Arm")->LocalPosition().y, 2, Near)
        << "the animation lands on its last pose";
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->Time(), 0);
}

TEST_F(AnimTest, TimelinePlaysOnAwakeLoopsAndSurvivesCallbacksThatStopOrDestroy) {
    // The timeline loops every 0.5 s, or 30 frames, and starts in frame 1. The clip starts at 0.25
    // s, 15 frames on, in frame 16, and ends at 0.35 s in frame 22; the second pass adds 30 to
    // both.
    Write("Timeline/Loop", R"({"Duration": 0.5, "Tracks": [
        {"Type": "Custom", "Target": "Npc", "Clips": [{"Start": 0.25, "Duration": 0.1, "Type": "RecordClip", "Label": "c"}]}]})");
    Node::Create("Npc");
    Node* holder = Node::Create("Holder");
    auto* director = holder->AddComponent<PlayableDirector>();
    director->SetWrapMode(DirectorWrapMode::Loop);
    director->SetPlayableAsset("Timeline/Loop");
    Frames(1);
    EXPECT_EQ(director->State(), PlayState::Playing) << "played on awake";
    Frames(60);  // two passes of 0.5 s
    EXPECT_EQ(g_clipCalls, (std::vector<std::string>{"c start @16 on Npc", "c end @22 on Npc",
                                                     "c start @46 on Npc", "c end @52 on Npc"}));

    // A clip that stops its own director ends cleanly, and one that destroys the director's node too.
    g_clipCalls.clear();
    // Stopping from inside the start call must still give the clip its end, in the same frame. 61
    // frames have run, and the third pass reaches the clip in frame 1 + 60 + 15 = 76.
    g_onStart = [](const TimelineClipContext& context) { context.Director->Stop(); };
    Frames(30);
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(g_clipCalls, (std::vector<std::string>{"c start @76 on Npc", "c end @76 on Npc"}));

    // The handle turns false once its component is destroyed, so it can be tested when the raw
    // pointer is no longer usable.
    Handle<PlayableDirector> alive(director);
    g_onStart = [](const TimelineClipContext& context) {
        SceneManager::Destroy(context.Director->GetNode());
    };
    director->Play();
    Frames(30);
    EXPECT_FALSE(alive);
}

// An animator, a legacy animation and a timeline all drive the same rig. First two child nodes
// they write to are destroyed, then the whole rig, so none of them may keep using a node it found
// earlier.
TEST_F(AnimTest, DestroyingAnimatedNodesMidPlayIsSafe) {
    Write(
        "Timeline/Swing",
        R"({"Tracks": [{"Type": "Animation", "Target": "Rig", "Clips": [{"Start": 0, "Clip": "Anim/Swing"}]},
        {"Type": "Activation", "Target": "Rig/Model/Prop", "Clips": [{"Start": 0, "Duration": 1}]}]})");
    Node* rig = MakeRig();
    rig->SetName("Rig");
    auto* animator = rig->AddComponent<Animator>();
    animator->SetController("Anim/Couple");
    auto* animation = rig->AddComponent<Animation>();
    animation->SetClip("Anim/Swing");
    auto* director = Node::Create("Director")->AddComponent<PlayableDirector>();
    director->SetPlayableAsset("Timeline/Swing");
    Frames(5);

    SceneManager::Destroy(rig->Find("Model/Arm"));
    SceneManager::Destroy(rig->Find("Body"));
    Frames(5);
    EXPECT_EQ(director->State(), PlayState::Playing);

    SceneManager::Destroy(rig);
    Frames(70);
    EXPECT_EQ(director->State(), PlayState::Playing) << "held at its end with nothing left to animate";
}

}  // namespace

namespace {

// The finish: the couple's animator keeps playing its idle state while a held result timeline poses it.
TEST_F(AnimTest, AHeldTimelineKeepsItsPoseOverTheAnimatorEveryFrame) {
    // Body.x goes from 5 to 7 in 0.5 s, values that no state of the controller writes, so the x
    // shows who wrote last.
    Write("Timeline/Pose", R"({"Tracks": [{"Type": "Animation", "Target": "Root", "Clips": [
      {"Start": 0, "Clip": {"Length": 0.5, "Curves": [{"Path": "Body", "Property": "Position",
                                                       "Keys": [[0, 5, 0, 0], [0.5, 7, 0, 0]]}]}}]}]})");
    Node* root = MakeRig();
    root->AddComponent<Animator>()->SetController("Anim/Couple");  // Idle writes Body.x = 1 every frame
    auto* director = Node::Create("Result")->AddComponent<PlayableDirector>();
    director->SetPlayableAsset("Timeline/Pose");
    // The rest relies on Hold being the default wrap mode, so the test stops here if that changes.
    ASSERT_EQ(director->WrapMode(), DirectorWrapMode::Hold);
    Frames(15);
    // x moves 2 / 30 = 0.067 a frame, so the 0.1 tolerance allows for the first frame being at
    // time 0: 14 / 60 s gives 5.93.
    EXPECT_NEAR(BodyX(root), 6, 0.1f) << "mid-clip the timeline wins over the animator";
    Frames(20);
    EXPECT_NEAR(BodyX(root), 7, Near) << "past the end";
    // The animator writes 1 again in each frame, so a timeline that wrote its last pose only once
    // would fail here.
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        EXPECT_NEAR(BodyX(root), 7, Near) << "held frame " << frame;
    }
    EXPECT_EQ(director->State(), PlayState::Playing);
}

}  // namespace
