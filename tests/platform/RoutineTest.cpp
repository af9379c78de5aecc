/*
 * Tests coroutines that run on behalf of a host component. A typical test starts one or more
 * routines on host_, steps the world with Frames(n), then compares what the routines wrote down:
 * frame numbers, step counts, log text or a flag set when their frame is destroyed. The routines
 * report through references to locals of the test, so those locals have to outlive the last step
 * of the routine. The expected numbers rest on a frame of 1/60 s, so half a second is 30 frames.
 */
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routine/AsyncOperation.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

class Host : public Component {};

// Sets a flag when the routine frame holding it is destroyed.
struct FrameGuard {
    // Written through by the destructor, so the bool has to outlive the coroutine frame that holds
    // the guard.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class ManualOperation : public AsyncOperation {
public:
    // Flipped by hand from the test body, which lets a test choose the frame in which the
    // operation completes.
    bool Done = false;
    bool IsDone() const override { return Done; }
    float Progress() const override { return Done ? 1.0f : 0.5f; }
};

class RoutineTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        host_ = Node::Create("host")->AddComponent<Host>();
    }
    static std::int64_t Frame() { return Time::FrameCount(); }

    // Not owned here: the component belongs to its node and goes with it.
    Host* host_ = nullptr;
};

// Records the frame of each step across two kinds of wait, NextFrame() and a bare nullptr, which
// must both last one frame. Started in frame 10 it leaves 10, 11, 12.
Routine Steps(std::vector<std::int64_t>& frames) {
    frames.push_back(Time::FrameCount());
    co_await NextFrame();
    frames.push_back(Time::FrameCount());
    co_await nullptr;
    frames.push_back(Time::FrameCount());
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachWaitLastsOneFrame) {
    std::vector<std::int64_t> frames;
    std::int64_t start = Frame();
    RoutineHandle handle = host_->StartCoroutine(Steps(frames));
    // The body up to the first co_await has already run inside StartCoroutine, before any frame
    // was stepped.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start}));
    EXPECT_TRUE(Routines::IsRunning(handle));
    // The routine ends in the second of these frames; the third shows that nothing more is
    // recorded, and the handle can still be asked about a finished routine.
    Frames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start, start + 1, start + 2}));
    EXPECT_FALSE(Routines::IsRunning(handle));
}

// The wait is taken by value so that it lives in the coroutine frame. The out value keeps its
// initial -1 until the wait is over, which tells "not woken" from any real frame number.
Routine WaitThenMark(Wait wait, std::int64_t& wokeAt) {
    co_await std::move(wait);
    wokeAt = Time::FrameCount();
}

TEST_F(RoutineTest, SecondsWaitsWakeOnTheExactFrameUnderAFixedDelta) {
    struct Case {
        float seconds;
        int frames;
    };
    // At 1/60 s per frame, 0.1 s is 6 frames and 0.5 s is 30. A wait of zero seconds still costs
    // one frame, the same as a wait of exactly one frame's length.
    for (Case c : {Case{0.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.1f, 6}, Case{0.5f, 30}, Case{1.0f, 60}}) {
        std::int64_t scaled = -1, real = -1;
        std::int64_t start = Frame();
        Routines::Start(*host_, WaitThenMark(WaitForSeconds(c.seconds), scaled));
        Routines::Start(*host_, WaitThenMark(WaitForSecondsRealtime(c.seconds), real));
        // One frame more than expected, so a wake that comes one frame late is recorded and shows
        // up as a wrong number instead of a plain -1.
        Frames(c.frames + 1);
        EXPECT_EQ(scaled, start + c.frames) << c.seconds << " s of game time";
        EXPECT_EQ(real, start + c.frames) << c.seconds << " s of real time";
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealtimeWaits) {
    std::int64_t scaled = -1, real = -1;
    Time::SetTimeScale(0);
    std::int64_t start = Frame();
    Routines::Start(*host_, WaitThenMark(WaitForSeconds(0.5f), scaled));
    Routines::Start(*host_, WaitThenMark(WaitForSecondsRealtime(0.5f), real));
    // Twice the 30 frames that the wait needs: the frame counter goes on at time scale 0, but no
    // game time passes.
    Frames(60);
    EXPECT_EQ(real, start + 30);
    EXPECT_EQ(scaled, -1);
    Time::SetTimeScale(1);
    std::int64_t resumed = Frame();
    Frames(30);
    // The frozen frames used up none of the wait, so the full 0.5 s, 30 frames, is still to run
    // from here.
    EXPECT_EQ(scaled, resumed + 30);
}

TEST_F(RoutineTest, ConditionsAndOperationsArePolledOncePerFrame) {
    bool flag = false;
    bool busy = true;
    ManualOperation operation;
    std::int64_t until = -1, whileBusy = -1, done = -1;
    // The predicates capture by reference, so they see the values the test sets between frames.
    Routines::Start(*host_, WaitThenMark(WaitUntil([&] { return flag; }), until));
    Routines::Start(*host_, WaitThenMark(WaitWhile([&] { return busy; }), whileBusy));
    // The operation and the result are parameters, not captures: captures live in the lambda
    // object, a temporary that is gone after this statement, while parameters are kept in the
    // coroutine frame. The references themselves name locals of the test.
    Routines::Start(*host_, [](const AsyncOperation& op, std::int64_t& at) -> Routine {
        co_await op;
        at = Time::FrameCount();
    }(operation, done));
    Frames(3);
    EXPECT_EQ(until, -1);
    EXPECT_EQ(whileBusy, -1);
    EXPECT_EQ(done, -1);
    flag = true;
    busy = false;
    operation.Done = true;
    // One frame is enough: the poll that finds a condition met also resumes the routine in that
    // same frame.
    Frames(1);
    EXPECT_EQ(until, Frame());
    EXPECT_EQ(whileBusy, Frame());
    EXPECT_EQ(done, Frame());
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start " + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    co_await NextFrame();
    log.push_back("child end " + std::to_string(Time::FrameCount()));
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start " + std::to_string(Time::FrameCount()));
    // The child's first step runs at once, in the parent's frame, and the parent resumes in the
    // same frame in which the child ends. With a start in frame 10, the child ends and the parent
    // goes on in 12, and the parent ends in 13.
    co_await Child(log);
    log.push_back("parent after child " + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    log.push_back("parent end " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInsideItsParentWhichGoesOnWhenItEnds) {
    std::vector<std::string> log;
    std::int64_t f = Frame();
    auto at = [](const char* text, std::int64_t frame) {
        return std::string(text) + " " + std::to_string(frame);
    };
    Routines::Start(*host_, Parent(log));
    Frames(4);
    EXPECT_EQ(log,
              (std::vector<std::string>{at("parent start", f), at("child start", f), at("child end", f + 2),
                                        at("parent after child", f + 2), at("parent end", f + 3)}));
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

// Never ends by itself, so destroyed can only become true when someone else destroys the coroutine
// frame. The step count is 1 right after the start and grows by one per frame.
Routine Guarded(bool& destroyed, int& steps) {
    FrameGuard guard{&destroyed};
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, ARoutineStopsWithItsHost) {
    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas in the table capture nothing.
        void (*end)(Host&);
    };
    const Case cases[] = {
        {"host node destroyed", [](Host& h) { SceneManager::Destroy(h.GetNode()); }},
        {"host component destroyed", [](Host& h) { SceneManager::Destroy(&h); }},
        {"host node deactivated", [](Host& h) { h.GetNode()->SetActive(false); }},
        {"parent node deactivated",
         [](Host& h) {
             // The host's own node is never switched off here; it becomes inactive only through
             // its new parent.
             Node* parent = Node::Create("parent");
             h.GetNode()->SetParent(parent);
             parent->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        Host* host = Node::Create("h")->AddComponent<Host>();
        bool destroyed = false;
        int steps = 0;
        Routines::Start(*host, Guarded(destroyed, steps));
        Frames(2);
        // One step at the start plus one in each of the two frames.
        ASSERT_EQ(steps, 3) << c.what;
        c.end(*host);
        Frames(3);
        EXPECT_EQ(steps, 3) << c.what << ": never resumed again";
        EXPECT_TRUE(destroyed) << c.what << ": its frame is destroyed";
    }
    // Reactivating the node does not bring a stopped routine back.
    bool destroyed = false;
    int steps = 0;
    Routines::Start(*host_, Guarded(destroyed, steps));
    host_->GetNode()->SetActive(false);
    Frames(1);
    host_->GetNode()->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, ShuttingTheScenesDownFreesTheRoutinesAtOnce) {
    bool destroyed = false;
    int steps = 0;
    Routines::Start(*host_, Guarded(destroyed, steps));
    // No frame is stepped after this call, so the guard has to be destroyed inside Shutdown itself
    // for the check to pass.
    SceneManager::Shutdown();
    EXPECT_TRUE(destroyed) << "no frame runs after a shutdown, so the frames go with the host";
}

TEST_F(RoutineTest, StartingOnAnInactiveHostRunsNothing) {
    LogCapture log;
    host_->GetNode()->SetActive(false);
    bool destroyed = false;
    int steps = 0;
    // Calling Guarded only creates the coroutine; its body waits for Start to run it. Here it is
    // refused, so the guard is never built and the destroyed flag says nothing, which is why it
    // goes unchecked.
    RoutineHandle handle = Routines::Start(*host_, Guarded(destroyed, steps));
    EXPECT_FALSE(handle);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Routines::RunningCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Routine not started"));
}

TEST_F(RoutineTest, StoppingFromInsideARoutineIsSafe) {
    // A routine stopping itself ends at its next wait.
    std::vector<std::string> log;
    RoutineHandle self;
    // The handle is passed by reference because it is still empty when the body begins. The first
    // wait gives Start time to return and assign it before Stop reads it.
    self = Routines::Start(*host_, [](RoutineHandle& me, std::vector<std::string>& out) -> Routine {
        co_await NextFrame();
        Routines::Stop(me);
        out.push_back("after stop, same step");
        co_await NextFrame();
        out.push_back("never");
    }(self, log));
    // A routine stopping another one, and stopping every routine of the host.
    bool victimDestroyed = false;
    int victimSteps = 0;
    RoutineHandle victim = Routines::Start(*host_, Guarded(victimDestroyed, victimSteps));
    Routines::Start(*host_, [](RoutineHandle target) -> Routine {
        co_await NextFrame();
        Routines::Stop(target);
    }(victim));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop, same step"}));
    EXPECT_FALSE(Routines::IsRunning(self));
    EXPECT_TRUE(victimDestroyed);
    // One step at the start and one in the next frame, where the victim, started earlier, runs
    // before the stop reaches it.
    EXPECT_EQ(victimSteps, 2) << "the victim ran before its killer in the frame of the stop";

    bool a = false, b = false;
    int stepsA = 0, stepsB = 0;
    Routines::Start(*host_, Guarded(a, stepsA));
    // Placed between two guarded routines, so the stop hits one that was started before the caller
    // and one started after it, as well as the caller itself.
    Routines::Start(*host_, [](Host& h) -> Routine {
        co_await NextFrame();
        h.StopAllCoroutines();
        co_await NextFrame();
    }(*host_));
    Routines::Start(*host_, Guarded(b, stepsB));
    Frames(2);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, AnErrorInsideARoutineIsLoggedAndEndsIt) {
    LogCapture log;
    Routines::Start(*host_, []() -> Routine {
        // The wait moves the throw out of Start and into a later frame, where the frame loop
        // resumes the routine.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }());
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken step"));
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, InvokeCallsAfterGameSecondsUnlessTheHostStops) {
    int calls = 0;
    std::int64_t start = Frame();
    std::int64_t calledAt = -1;
    Routines::Invoke(
        *host_, [&] { ++calls, calledAt = Time::FrameCount(); }, 0.25f);
    Host* other = Node::Create("other")->AddComponent<Host>();
    Routines::Invoke(
        *other, [&] { ++calls; }, 0.25f);
    // Cancels the call still pending on this host only; the one on host_ must go on.
    other->StopAllCoroutines();
    Frames(20);
    EXPECT_EQ(calls, 1);
    // 0.25 s at 1/60 s per frame is 15 frames. The 20 frames stepped also leave room for a wrong
    // second call to be counted.
    EXPECT_EQ(calledAt, start + 15);
}

}  // namespace
