/*
 * Drives whole frames headless and checks that the engine keeps going when the code it calls
 * misbehaves. Systems, components, tweens and event listeners change the very list that is being
 * walked, try to destroy themselves, or throw. Each test registers its callbacks, runs frames,
 * then compares what ran, in order, with what it expected and looks for the logged error.
 */
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiEvent.h"

#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

class EngineTest : public testsupport::WorldTest {
protected:
    // The systems hold references to test locals and to this fixture, so they must be gone before
    // the world is torn down. An id may already have been removed by the test itself.
    void TearDown() override {
        for (int id : ids_)
            Engine::RemoveSystem(id);
        WorldTest::TearDown();
    }
    // Systems of these tests sit in the render phase, which nothing else uses headless.
    int Add(std::function<void()> system, int order = 0) {
        ids_.push_back(Engine::AddSystem(FramePhase::Render, std::move(system), order));
        return ids_.back();
    }
    std::vector<int> ids_;
    std::vector<std::string> ran_;
};

TEST_F(EngineTest, APhaseRunsTheSystemsItHadWhenItBegan) {
    // Captured by reference and filled in below: the first system is registered before this id
    // exists, but reads it only once a frame runs.
    int second = -1;
    Add([&] {
        ran_.push_back("first");
        // Adding many while the phase runs must neither run them now nor disturb the walk.
        for (int i = 0; i < 64; ++i)
            Add([this, i] { ran_.push_back("added" + std::to_string(i)); }, 5);
        Engine::RemoveSystem(second);
    });
    second = Add([&] { ran_.push_back("second"); }, 1);
    Add([&] { ran_.push_back("third"); }, 2);
    Frames(1);
    EXPECT_EQ(ran_, (std::vector<std::string>{"first", "third"}))
        << "the removed one is skipped, not its neighbour";
    ran_.clear();
    Frames(1);
    std::vector<std::string> expected{"first", "third"};
    // All 64 share order 5, so they follow "third" and keep the order in which they were added.
    for (int i = 0; i < 64; ++i)
        expected.push_back("added" + std::to_string(i));
    EXPECT_EQ(ran_, expected) << "last frame's additions run now; this frame's wait";
}

TEST_F(EngineTest, ASystemMayRemoveItselfAndAThrowingOneIsLogged) {
    LogCapture log;
    int self = -1;
    self = Add([&] {
        // The captures are still used after the removal, so the engine has to keep the callable
        // alive until it returns.
        Engine::RemoveSystem(self);
        ran_.push_back("once");
    });
    Add([] { throw std::runtime_error("system broke"); }, 1);
    Add([&] { ran_.push_back("after"); }, 2);
    Frames(2);
    // Frame one gives "once" and "after", frame two only "after".
    EXPECT_EQ(ran_, (std::vector<std::string>{"once", "after", "after"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "system broke"));
}

class SelfDestroyer : public Component {
public:
    std::function<void(SelfDestroyer&)> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

TEST_F(EngineTest, DestroyImmediateFromInsideItsOwnHooksIsRefused) {
    struct Case {
        const char* what;
        std::function<Object*(SelfDestroyer&)> target;
    };
    const Case cases[] = {
        {"itself", [](SelfDestroyer& me) { return &me; }},
        {"its node", [](SelfDestroyer& me) { return me.GetNode(); }},
        {"an ancestor", [](SelfDestroyer& me) { return me.GetNode()->Parent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = Node::Create("root");
        auto* component = Node::Create("child", root)->AddComponent<SelfDestroyer>();
        // The handle turns false once its component is destroyed, which the raw pointer could not
        // tell.
        Handle<SelfDestroyer> handle(component);
        LogCapture log;
        component->onUpdate = [&](SelfDestroyer& me) {
            SceneManager::DestroyImmediate(c.target(me));
            me.onUpdate = nullptr;  // touching itself after the call is safe: it still exists
        };
        Frames(1);
        EXPECT_TRUE(handle);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
        // Destroying the root takes the child and its component along, so the next case starts
        // without them.
        SceneManager::DestroyImmediate(root);  // from outside any hook it works
        EXPECT_FALSE(handle);
    }
}

TEST_F(EngineTest, ThrowingTweenCallbacksAndUiListenersAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    float value = 0;
    bool secondDone = false;
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 0.01f).OnComplete([] {
        throw std::runtime_error("tween broke");
    });
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 0.01f).OnComplete([&] {
        secondDone = true;
    });
    Frames(2);
    EXPECT_TRUE(secondDone);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween broke"));

    UiEvent<int> clicked;
    std::vector<int> heard;
    // Registered first, so an exception that escaped Invoke would leave heard empty.
    clicked.AddListener([](int) { throw std::logic_error("listener broke"); });
    clicked.AddListener([&](int value) { heard.push_back(value); });
    clicked.Invoke(7);
    EXPECT_EQ(heard, std::vector<int>{7});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener broke"));
}

}  // namespace
