/*
 * Checks that the runner component executes queued actions and coroutines at the right frame and
 * in the right order. Tests hand it small actions that append a name to one shared list, step the
 * engine loop with Frames, and compare the list, so a single comparison covers both what ran and
 * when. Named lanes, the immediate lane and the ready-made coroutines are driven on the fixture's
 * own runner. The last test goes through the singleton manager instead, which hosts a separate
 * runner and has to be released at the end.
 */
#include "base/routines/CoroutineManager.h"
#include "base/routines/CoroutineRunner.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

class CoroutineRunnerTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        runner_ = Node::Create("CoroutineRunner")->AddComponent<CoroutineRunner>();
        Frames(1);  // the runner has started; ticks below are the runner's own
    }
    // The name is captured by value because the action runs frames later, when the caller's string
    // is gone. The list is reached through this, so an action must not outlive the fixture.
    CoroutineRunner::Action Mark(const std::string& name) {
        return [this, name] { ran_.push_back(name); };
    }

    CoroutineRunner* runner_ = nullptr;
    std::vector<std::string> ran_;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(CoroutineRunnerTest, NamedLanesRunOneActionPerTickSideBySide) {
    runner_->AddActionToQueue("a", Mark("a1"));
    runner_->AddActionToQueue("a", Mark("a2"));
    runner_->AddActionToQueue("b", Mark("b1"));
    EXPECT_TRUE(ran_.empty()) << "queued actions wait for the tick";
    Frames(1);
    // One tick takes one action from each lane: a1 and b1 run together, while a2 waits behind a1
    // for the next tick.
    EXPECT_EQ(ran_, (Names{"a1", "b1"}));
    Frames(1);
    EXPECT_EQ(ran_, (Names{"a1", "b1", "a2"}));
    Frames(1);
    // A further tick on drained lanes runs nothing again.
    EXPECT_EQ(ran_.size(), 3u);
}

TEST_F(CoroutineRunnerTest, ImmediateLaneDrainsWhatItAppendsInTheSameTick) {
    runner_->AddActionToImmediate([this] {
        ran_.push_back("first");
        runner_->AddActionToImmediate(Mark("appended"));
        runner_->AddActionToQueue("early", Mark("early lane"));  // created before the walk: served now
    });
    runner_->AddActionToQueue("a", [this] {
        ran_.push_back("a");
        runner_->AddActionToQueue("late", Mark("late lane"));  // created during the walk: next tick
    });
    Frames(1);
    // The immediate lane is emptied first, including what it appended to itself, and only then do
    // the named lanes get their turn.
    EXPECT_EQ(ran_, (Names{"first", "appended", "a", "early lane"}));
    Frames(1);
    EXPECT_EQ(ran_.back(), "late lane");
}

TEST_F(CoroutineRunnerTest, ClearQueueDropsPendingActionsAndTheLaneStaysUsable) {
    runner_->AddActionToQueue("a", Mark("a1"));
    runner_->AddActionToQueue("a", Mark("a2"));
    runner_->AddActionToQueue("b", Mark("b1"));
    runner_->ClearQueue("a");
    // Clearing an empty or unknown name must leave the other lanes alone, which b1 still running
    // proves.
    runner_->ClearQueue("");
    runner_->ClearQueue("unknown");
    Frames(1);
    EXPECT_EQ(ran_, (Names{"b1"}));
    runner_->AddActionToQueue("a", Mark("a3"));
    Frames(1);
    EXPECT_EQ(ran_, (Names{"b1", "a3"}));
}

TEST_F(CoroutineRunnerTest, ActionOneByOneRunsOnePerFrameIncludingAppendedActions) {
    // The list is shared, not copied, so an action can extend it while the coroutine is working
    // through it.
    auto empty = std::make_shared<std::vector<CoroutineRunner::Action>>();
    RoutineHandle ended = runner_->StartCoroutine(CoroutineRunner::ActionOneByOne(empty));
    EXPECT_FALSE(Routines::IsRunning(ended)) << "an empty list ends in its first step";

    auto actions = std::make_shared<std::vector<CoroutineRunner::Action>>();
    // This action grows the vector that holds it, which may reallocate the storage in the middle
    // of the call.
    actions->push_back([&] {
        ran_.push_back("one");
        actions->push_back(Mark("appended"));
    });
    runner_->StartCoroutine(CoroutineRunner::ActionOneByOne(actions));
    // The first action runs inside StartCoroutine itself, with no frame in between.
    EXPECT_EQ(ran_, (Names{"one"}));
    Frames(1);
    EXPECT_EQ(ran_, (Names{"one", "appended"}));
}

TEST_F(CoroutineRunnerTest, DelayedRoutinesWaitGameSeconds) {
    int calls = 0;
    runner_->StartCoroutine(CoroutineRunner::InfiniteDoOneAction(
        [&] {
            ++calls;
            return false;
        },
        0.1f));
    EXPECT_EQ(calls, 0) << "the first call comes after one interval, not at once";
    // The counts fit frame steps from 0.0125 s to just under 0.025 s: four frames stay below the
    // 0.1 s interval and eight reach it.
    Frames(4);
    EXPECT_EQ(calls, 0);
    Frames(4);
    EXPECT_EQ(calls, 1);
    Frames(12);
    EXPECT_EQ(calls, 1) << "false ends the repetition";

    std::vector<int> seen;
    runner_->StartCoroutine(
        CoroutineRunner::ActionAfterDelay<int>([&](int value) { seen.push_back(value); }, 0.1f, 7));
    runner_->StartCoroutine(CoroutineRunner::DelayBetweenActions(Mark("a"), 0.1f, Mark("b")));
    // The first action runs at once; only the second one waits for the delay.
    EXPECT_EQ(ran_, (Names{"a"}));
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_TRUE(seen.empty()) << "game time stands still at time scale 0";
    Time::SetTimeScale(1);
    Frames(8);
    EXPECT_EQ(seen, (std::vector<int>{7}));
    EXPECT_EQ(ran_, (Names{"a", "b"}));
}

TEST_F(CoroutineRunnerTest, EveryFrameDoOneActionStartsOnTheNextFrame) {
    int calls = 0;
    // The calls return true, true, false, so the third is the last and two of the five frames pass
    // idle.
    runner_->StartCoroutine(CoroutineRunner::EveryFrameDoOneAction([&] { return ++calls < 3; }));
    EXPECT_EQ(calls, 0);
    Frames(5);
    EXPECT_EQ(calls, 3);
}

TEST_F(CoroutineRunnerTest, WebLoaderHandsOverTheFinishedLoadEvenWhenItFailed) {
    testsupport::TempDir dir;
    std::ofstream(dir / "page.txt") << "hello";
    std::vector<std::string> results;
    auto record = [&](const UrlRequest& load) {
        results.push_back(load.Error().empty() ? load.Text() : "error");
    };
    runner_->StartCoroutine(CoroutineRunner::WebLoader("file://" + (dir / "page.txt").string(), record));
    runner_->StartCoroutine(CoroutineRunner::WebLoader("file://" + (dir / "missing.txt").string(), record));
    Frames(2);
    EXPECT_EQ(results, (Names{"hello", "error"}));
}

TEST_F(CoroutineRunnerTest, DestroyingTheRunnerStopsItsRoutinesAndDropsItsQueues) {
    int calls = 0;
    // The action keeps returning true, so nothing but the runner's destruction can end this
    // routine.
    runner_->StartCoroutine(CoroutineRunner::EveryFrameDoOneAction([&] { return ++calls > 0; }));
    runner_->AddActionToQueue("a", Mark("never"));
    SceneManager::Destroy(runner_);
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ran_.empty());
}

TEST_F(CoroutineRunnerTest, ManagerForwardsToItsLongLivedRunnerAndReplacesAGoneOne) {
    CoroutineManager& manager = CoroutineManager::Instance();
    CoroutineRunner& runner = manager.Hoster();
    // The id is copied now because the reference to the runner must not be used once Dispose has
    // run.
    const std::int64_t firstRunner = runner.InstanceId();
    EXPECT_EQ(runner.GetNode()->Name(), "CoroutineRunner");
    EXPECT_EQ(runner.GetNode()->GetScene(), &SceneManager::PersistentScene());
    manager.QueueAction("a", Mark("queued"));
    manager.ImmediateAction(Mark("immediate"));
    auto actions = std::make_shared<std::vector<CoroutineRunner::Action>>(1, Mark("one by one"));
    manager.DoAction(actions);
    Frames(1);
    // DoAction runs its first action while starting the coroutine, ahead of the tick; the tick
    // then serves the immediate lane before the named one.
    EXPECT_EQ(ran_, (Names{"one by one", "immediate", "queued"}));

    manager.QueueAction("a", Mark("dropped"));
    manager.Dispose();
    Frames(2);
    EXPECT_EQ(ran_.size(), 3u) << "queued actions die with the runner";
    // Queueing after Dispose brings up a new runner on demand, as the different id below confirms.
    manager.QueueAction("a", Mark("after dispose"));
    Frames(1);
    EXPECT_EQ(ran_.back(), "after dispose");
    EXPECT_NE(manager.Hoster().InstanceId(), firstRunner);
    // The singleton would otherwise carry its runner over into later tests.
    MOSSA::Singleton<CoroutineManager>::Release();
}
