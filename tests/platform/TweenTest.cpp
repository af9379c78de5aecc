/*
 * Pins down easing values, tween timing, loops, kill rules and sequence scheduling by running
 * whole engine frames and reading the animated values between them. Frames(n) advances n steps of
 * 1/8 s, so a one-second tween takes eight of them. A tween made between frames or inside a
 * callback first moves in the next frame. Callbacks count their calls or log their names, which
 * lets a test check order and silence as well as values.
 */
#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Easing.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Frames of 1/8 s: exact in binary, so times and values below are exact.
constexpr double kFrame = 0.125;

class TweenTest : public testsupport::WorldTest {
protected:
    TweenTest() : WorldTest({.FrameSeconds = kFrame}) {}

    // Animates the caller's variable through a getter and a setter that both hold a reference to
    // it, so the variable has to outlive the tween. No target is set, which matters for the scene
    // change test.
    static Tween FloatTween(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST(EasingTest, CurvesMatchTheStandardFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Back and elastic curves leave the range 0 to 1. InBack at 0.5 gives 2.70158 * 0.125 -
    // 1.70158 * 0.25 = -0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},           {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    // Walks the enum by number, so a curve declared after OutBounce is not covered. The end points
    // need care in the exponential curves: 2^(10t - 10) is about 0.001 at t = 0, which is outside
    // the tolerance.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
}

TEST_F(TweenTest, AFloatTweenPlaysFromTheNextFrameAndEndsExactlyOnTime) {
    float value = 2;
    int updates = 0, completes = 0, starts = 0, kills = 0;
    Tween tween = FloatTween(value, 4, 1.0f)
                      .OnStart([&] { ++starts; })
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
    value = 3;  // the start value is read when the tween starts
    // Half of the second has passed: 3 + (4 - 3) * 0.5 = 3.5. A start value taken at creation
    // would give 3.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 3.5f);
    EXPECT_EQ(starts, 1);
    // Seven frames are 0.875 s, one short of the end.
    Frames(3);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    // One update for each frame, the finishing one included.
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(completes, 1);
    // Running to the end also fires OnKill, once.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(2);
    EXPECT_EQ(completes, 1);
    tween.Kill();  // a stale handle does nothing
}

TEST_F(TweenTest, DelaysAndUnscaledTweensUnderTimeScaleZero) {
    float scaled = 0, unscaled = 0, delayed = 0;
    FloatTween(scaled, 1, 1.0f);
    FloatTween(unscaled, 1, 1.0f).SetUpdate(true);
    // The delay runs on unscaled time too: four frames of waiting, then two of the four frames
    // that the tween itself needs.
    FloatTween(delayed, 1, 0.5f).SetDelay(0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FLOAT_EQ(delayed, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(delayed, 0.5f);
    Time::SetTimeScale(1);
    Frames(2);
    // Only the two frames after the time scale returned count here: 0.25 s of 1 s. The unscaled
    // tween has had all eight.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> everyTwoFrames;  // 0.25 s per sample, 0.5 s per loop
    };
    // Samples fall at 0.25, 0.5, 0.75, 1.0 and 1.25 s. A loop boundary belongs to the next loop,
    // so Restart shows 0 at 0.5 s, while the last loop stays on its end value. Incremental starts
    // its second loop from 1, and two Yoyo loops finish back at 0.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        {LoopType::Incremental, 2, {0.5f, 1.0f, 1.5f, 2.0f, 2.0f}},
        {LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        float value = 0;
        Tween tween = FloatTween(value, 1, 0.5f).SetLoops(c.loops, c.type);
        for (std::size_t i = 0; i < c.everyTwoFrames.size(); ++i) {
            Frames(2);
            EXPECT_FLOAT_EQ(value, c.everyTwoFrames[i]) << static_cast<int>(c.type) << " sample " << i;
        }
        // A negative loop count never runs out.
        EXPECT_EQ(tween.IsActive(), c.loops < 0);
        // The endless tween still refers to the loop body's local value, so it has to be ended
        // before that goes out of scope.
        tween.Kill();
    }
}

TEST_F(TweenTest, KillWithAndWithoutCompletingAndById) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    Tween ta = FloatTween(a, 1, 1.0f).OnComplete([&] { calls.push_back("a complete"); }).OnKill([&] {
        calls.push_back("a kill");
    });
    // Ids can be strings or integers, and both kinds are looked up and killed the same way below.
    FloatTween(b, 1, 1.0f).SetId("count").OnComplete([&] { calls.push_back("b complete"); });
    FloatTween(c, 1, 1.0f).SetId(7);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening("count"));
    EXPECT_TRUE(Tweens::IsTweening(7));
    EXPECT_FALSE(Tweens::IsTweening("other"));
    // Killing without completing leaves the value where two of eight frames brought it, and runs
    // OnKill but not OnComplete.
    ta.Kill(false);
    EXPECT_FLOAT_EQ(a, 0.25f);
    // Kill by id returns how many tweens it ended. With true the tween first jumps to its end
    // value and fires OnComplete.
    EXPECT_EQ(Tweens::Kill("count", true), 1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_FALSE(Tweens::IsTweening("count"));
    EXPECT_FALSE(Tweens::IsTweening(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"a kill", "b complete"}));
    // Enough frames for a whole tween: the values staying at 0.25 shows that nothing still writes
    // to them.
    Frames(8);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenIsNoLongerTweeningInsideItsOwnCompletion) {
    float value = 0;
    bool tweeningInComplete = true;
    Tween paused = FloatTween(value, 1, 1.0f).SetId("pressed");
    paused.Pause();
    EXPECT_TRUE(Tweens::IsTweening("pressed"));
    // With true as second argument a paused tween does not count.
    EXPECT_FALSE(Tweens::IsTweening("pressed", true));
    // The next tween uses the same id, so a paused one left behind would make the check inside the
    // completion come out true.
    paused.Kill();
    FloatTween(value, 1, 0.25f).SetId("pressed").OnComplete([&] {
        tweeningInComplete = Tweens::IsTweening("pressed");
    });
    Frames(2);
    EXPECT_FALSE(tweeningInComplete);
}

TEST_F(TweenTest, NodeTweensMoveRotateAndScale) {
    Node* node = Node::Create("n");
    node->SetLocalPosition({1, 2, 3});
    node->SetLocalEulerAngles({0, 350, 0});
    // Only y is animated, from 2 to 4; x and z have to keep their values.
    NodeTweens::MoveLocalY(*node, 4, 1.0f).SetEase(Ease::Linear);
    NodeTweens::RotateLocal(*node, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    NodeTweens::Scale(*node, 3.0f, 1.0f).SetEase(Ease::Linear);
    Node* turner = Node::Create("turner");
    NodeTweens::RotateQuaternion(*turner, Quaternion::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    // Half time: y is 3, the scale is half way from 1 to 3, and the 20° turn has covered 10° and
    // reached 0°.
    Frames(4);
    EXPECT_EQ(node->LocalPosition(), (Vector3{1, 3, 3}));
    EXPECT_LT(Quaternion::Angle(node->LocalRotation(), Quaternion::Identity()), 0.01f)
        << "350° to 10° passes through 0°, the short way";
    EXPECT_EQ(node->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_LT(Quaternion::Angle(turner->Rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
    Frames(4);
    EXPECT_EQ(node->LocalPosition(), (Vector3{1, 4, 3}));
    EXPECT_NEAR(node->LocalEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(turner->Rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    Node* node = Node::Create("n");
    // The tween on Tint below captures this raw pointer. SetTarget is what ties it to the image's
    // life; without it the setter would go on writing to a destroyed component.
    Image* image = node->AddComponent<Image>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    NodeTweens::Move(*node, {5, 0, 0}, 1.0f).OnComplete(count).OnKill(count);
    Tweens::To<Color>([image] { return image->Tint; }, [image](Color c) { image->Tint = c; }, Color::Clear(),
                      1.0f)
        .SetTarget(image)
        .OnComplete(count)
        .OnKill(count);
    float other = 0;
    // The sequence has no target of its own, but its second item animates the node. The first item
    // lasts exactly the two frames run before the node is destroyed, so the scale would be next.
    Sequence sequence = Sequence::Create();
    sequence.Append(FloatTween(other, 1, 0.25f))
        .Append(NodeTweens::Scale(*node, 2.0f, 1.0f))
        .AppendCallback(count)
        .OnComplete(count)
        .OnKill(count);
    Frames(2);
    SceneManager::Destroy(node);
    Frames(10);
    // The lost target ends the whole sequence, and neither the appended callback nor OnComplete
    // nor OnKill runs.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(sequence.IsActive());
}

// Each UI tween moves its own property half way at half time and ends on the value; destroying the
// element ends its tween silently.
TEST_F(TweenTest, UiTweensAnimateTheirElementAndEndWithIt) {
    Node* node = Node::Create("Element");
    auto* rect = node->AddComponent<RectTransform>();
    auto* image = node->AddComponent<Image>();
    auto* group = node->AddComponent<CanvasGroup>();
    image->SetColor(Color(1, 0, 0, 1));
    image->Type = Image::ImageType::Filled;
    struct Case {
        const char* name;
        // A factory and not a finished tween, so that each case starts only when its turn comes
        // and the cases do not play at the same time.
        std::function<Tween()> start;
        std::function<std::vector<float>()> read;
        std::vector<float> half, end;
    };
    auto color = [image] {
        Color c = image->GetColor();
        return std::vector<float>{c.r, c.g, c.b, c.a};
    };
    // The cases share one element and build on each other: the fade leaves red with alpha 0, and
    // the colour case starts from there, which is why its half-way alpha is 0.5.
    const Case cases[] = {
        {"fade", [image] { return UiTweens::Fade(*image, 0, 1); }, color, {1, 0, 0, 0.5f}, {1, 0, 0, 0}},
        {"colour", [image] { return UiTweens::Color(*image, Color(0, 0, 1, 1), 1); }, color,
         {0.5f, 0, 0.5f, 0.5f}, {0, 0, 1, 1}},
        {"group", [group] { return UiTweens::Fade(*group, 0, 1); },
         [group] { return std::vector<float>{group->Alpha}; }, {0.5f}, {0}},
        {"fill", [image] { return UiTweens::FillAmount(*image, 0, 1); },
         [image] { return std::vector<float>{image->FillAmount()}; }, {0.5f}, {0}},
        {"anchor", [rect] { return UiTweens::AnchorPos(*rect, Vector2(100, -50), 1); },
         [rect] {
             Vector2 p = rect->AnchoredPosition();
             return std::vector<float>{p.x, p.y};
         },
         {50, -25}, {100, -50}},
        {"scale", [rect] { return UiTweens::Scale(*rect, 3.0f, 1); },
         [node] { return std::vector<float>{node->LocalScale().x, node->LocalScale().z}; }, {2, 2}, {3, 3}},
    };
    for (const Case& c : cases) {
        c.start().SetEase(Ease::Linear);
        Frames(4);  // made between frames: it plays from the next one
        EXPECT_EQ(c.read(), c.half) << c.name;
        Frames(4);
        EXPECT_EQ(c.read(), c.end) << c.name;
    }
    int callbacks = 0;
    Tween fade = UiTweens::Fade(*image, 1, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Frames(2);
    // Only the image component goes, not its node, and that alone has to end the tween.
    SceneManager::DestroyImmediate(image);
    Frames(10);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(callbacks, 0);
}

// Loading a scene ends the tweens and sequences without a target that were made while the old scene was
// active, callbacks and all; persistent ones and ones whose target lives on keep playing.
TEST_F(TweenTest, TweensWithoutATargetEndWithTheSceneTheyWereMadeIn) {
    SceneManager::RegisterScene("Next", [] {});
    Node* kept = Node::Create("Kept");
    SceneManager::DontDestroyOnLoad(kept);
    float bound = 0, persistent = 0, inSequence = 0;
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    FloatTween(bound, 1, 1).SetId("bound").OnComplete(count).OnKill(count);
    FloatTween(persistent, 1, 1).SetPersistent();
    Sequence sequence = Sequence::Create();
    // The load comes at 0.25 s, before the callback is due at 0.5 s, so a callback that still ran
    // would show up in the count.
    sequence.AppendInterval(0.5f).AppendCallback(count).Append(FloatTween(inSequence, 1, 0.5f));
    Tween paused = FloatTween(bound, 1, 1).OnKill(count);
    // A paused tween is not advanced by frames, yet the scene change must end it as well.
    paused.Pause();
    NodeTweens::MoveLocal(*kept, {4, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(2);
    SceneManager::LoadScene("Next");
    Frames(1);
    // Taken after the frame that performs the load, because the tween may still have moved in it.
    // From here on the value must not change.
    float boundWhenLoaded = bound;
    EXPECT_FALSE(Tweens::IsTweening("bound"));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(paused.IsActive());
    // With these, persistent and kept have had thirteen frames, more than the eight they need.
    Frames(10);
    EXPECT_EQ(bound, boundWhenLoaded);
    EXPECT_EQ(inSequence, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(kept->LocalPosition(), (Vector3{4, 0, 0}));
    // Made in the new scene: it plays there.
    float fresh = 0;
    FloatTween(fresh, 1, 0.5f);
    Frames(5);
    EXPECT_EQ(fresh, 1);
}

TEST_F(TweenTest, SequencePlacesItemsAndFiresCallbacksInTimeOrder) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    // Makes a callback that logs its label with the number of the current frame, so the log proves
    // both the order and the exact frame.
    auto mark = [&log](std::string what) {
        return [&log, what] { log.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    };
    Sequence sequence = Sequence::Create();
    sequence
        .Append(FloatTween(a, 1, 0.5f).OnComplete(mark("a")))  // 0.0 - 0.5
        .Join(FloatTween(b, 1, 0.25f))                         // 0.0 - 0.25
        .AppendInterval(0.25f)                                 // 0.5 - 0.75
        .AppendCallback(mark("callback"))                      // 0.75
        .Append(FloatTween(c, 1, 0.25f))                       // 0.75 - 1.0
        .InsertCallback(0.25f, mark("inserted"))
        .PrependInterval(0.25f);  // everything 0.25 later
    // The total is 0.25 prepended + 0.5 for a + 0.25 interval + 0.25 for c. b runs beside a and
    // adds nothing.
    sequence.OnComplete(mark("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    Frames(2);  // 0.25
    EXPECT_FLOAT_EQ(a, 0.0f);
    Frames(2);  // 0.5
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Frames(4);  // 1.0
    EXPECT_FLOAT_EQ(c, 0.0f);
    // c starts at 1.0 once everything is shifted, so this frame is the middle of its 0.25 s.
    Frames(1);  // 1.125
    EXPECT_FLOAT_EQ(c, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(c, 1.0f);
    // Frame numbers are times divided by 1/8 s: inserted at 0.25 + 0.25 is frame 4, the end of a
    // at 0.75 is frame 6, the callback at 1.0 is frame 8 and the end at 1.25 is frame 10.
    EXPECT_EQ(log, (std::vector<std::string>{"inserted@4", "a@6", "callback@8", "sequence@10"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, ASequenceNestedInAnotherPlaysAsOneItem) {
    float inner = 0, outer = 0;
    std::vector<std::string> log;
    Sequence nested = Sequence::Create();
    nested.Append(FloatTween(inner, 1, 0.25f)).AppendCallback([&] { log.push_back("nested end"); });
    Sequence sequence = Sequence::Create();
    // The nested sequence takes the span from 0.25 to 0.5 s, and its own length decides where the
    // next items start.
    sequence.AppendInterval(0.25f).Append(nested).AppendCallback([&] { log.push_back("after nested"); });
    sequence.Append(FloatTween(outer, 1, 0.25f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
    // At 0.375 s the inner tween has had 0.125 of its 0.25 s.
    Frames(3);
    EXPECT_FLOAT_EQ(inner, 0.5f);
    EXPECT_TRUE(log.empty());
    // Both callbacks are due at 0.5 s. The one inside the nested sequence has to come first.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"nested end", "after nested"}));
    Frames(2);
    EXPECT_FLOAT_EQ(outer, 1.0f);
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRewindOrYoyo) {
    struct Case {
        LoopType type;
        std::vector<float> everyFourFrames;
    };
    for (const Case& c : {Case{LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}},
                          Case{LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}}}) {
        float value = 0;
        int callbacks = 0;
        Sequence sequence = Sequence::Create();
        // The callback sits at time 0 of the loop and the tween fills the rest of it, one second.
        sequence.AppendCallback([&] { ++callbacks; }).Append(FloatTween(value, 1, 1.0f)).SetLoops(2, c.type);
        for (std::size_t i = 0; i < c.everyFourFrames.size(); ++i) {
            Frames(4);
            EXPECT_FLOAT_EQ(value, c.everyFourFrames[i]) << static_cast<int>(c.type) << " sample " << i;
        }
        // Once in each loop. In the Yoyo case the second pass runs backwards and meets the
        // callback at its end.
        EXPECT_EQ(callbacks, 2) << static_cast<int>(c.type);
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(TweenTest, CompletingASequenceSkipsItsInnerCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        float value = 0;
        int inner = 0, completed = 0;
        Sequence sequence = Sequence::Create();
        sequence.AppendInterval(1).AppendCallback([&] { ++inner; }).Append(FloatTween(value, 1, 1.0f));
        sequence.OnComplete([&] { ++completed; });
        // One frame in, the inner callback at 1 s is still ahead, so Complete has to skip over it
        // or run it.
        Frames(1);
        sequence.Complete(withCallbacks);
        EXPECT_FLOAT_EQ(value, 1.0f);
        EXPECT_EQ(inner, withCallbacks ? 1 : 0);
        // The sequence's own OnComplete runs either way; the flag only concerns callbacks placed
        // inside.
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    float a = 0, b = 0, c = 0, chained = 0;
    Tween tb = FloatTween(b, 1, 1.0f);
    // Declared empty first, because the callback below refers to it before the tween is assigned.
    Tween tc;
    FloatTween(a, 1, 0.25f).OnComplete([&] {
        tb.Kill();
        FloatTween(chained, 1, 0.25f);
        // By now tc has been killed from its own update, so this acts on a stale handle.
        tc.Kill(true);
    });
    tc = FloatTween(c, 1, 1.0f).OnUpdate([&] { tc.Kill(); });
    Frames(1);
    EXPECT_FLOAT_EQ(c, 0.125f);
    EXPECT_FALSE(tc.IsActive()) << "killed from its own update";
    Frames(1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // b was made before a and has already had its second update when a's completion kills it.
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FLOAT_EQ(chained, 0.0f) << "a tween made in a callback plays from the next frame";
    Frames(2);
    EXPECT_FLOAT_EQ(chained, 1.0f);

    // A sequence killed by its own callback runs nothing after it.
    float after = 0;
    Sequence sequence = Sequence::Create();
    // The callback at time 0 ends the sequence while it is being played, so the tween appended
    // after it must not get its first update.
    sequence.AppendCallback([&] { sequence.Kill(); }).Append(FloatTween(after, 1, 0.25f));
    Frames(3);
    EXPECT_FLOAT_EQ(after, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, IntCountUpsRoundAndEndOnTheTarget) {
    std::vector<int> shown;
    Tweens::Value(10, 20, 1.0f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    Frames(8);
    // The raw values rise by 1.25 a frame. Halves round up: 12.5 is shown as 13 and 17.5 as 18.
    EXPECT_EQ(shown, (std::vector<int>{11, 13, 14, 15, 16, 18, 19, 20}));
    float relative = 5;
    // Relative turns the end value into an offset from the start: 5 + 2 = 7.
    FloatTween(relative, 2, 0.25f).SetRelative();
    Frames(2);
    EXPECT_FLOAT_EQ(relative, 7.0f);
}

}  // namespace
