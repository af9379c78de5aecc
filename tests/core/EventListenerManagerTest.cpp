/*
 * Drives the process-wide event registry, where callbacks are stored by event name and target and
 * run when a send carries the same argument types. The tests record calls in order, which pins
 * down how targets are stored, what a send fixes at its start and what it still reads live.
 * Listeners are locals of their test, so event names must not be shared between tests. The last
 * test does the same with scene components, which can be destroyed in the middle of a send.
 */
#include "core/define/ConstantDefine.h"
#include "core/define/ControllerType.h"
#include "core/define/LevelChangeType.h"
#include "core/event/EventListenerManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using platform::Vector3;

namespace {

// Every test sends under its own names: the registry lives for the whole process.
std::string Name(const std::string& suffix) {
    // Valid only while a test is running, since current_test_info() is null outside one. The suite
    // name is not included, so an equally named test in another suite would produce the same event
    // names.
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + suffix;
}

// A listener that records what reached it, as "<who>:<values>".
struct Listener {
    std::string Who;
    // Not owned; the listeners of one test share a single vector, which is how the order between
    // them becomes visible.
    std::vector<std::string>* Calls;
    void OnNone() { Calls->push_back(Who); }
    void OnInt(int value) { Calls->push_back(Who + ":" + std::to_string(value)); }
};

TEST(EventListenerManagerTest, RunsOnlyCallbacksOfExactlyTheSendsTypes) {
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls}, d{"d", &calls}, e{"e", &calls};
    const std::string skin = Name("skin"), love = Name("love"), dialog = Name("dialog");

    EventListenerManager::RegisterEventListener(&a, skin, &Listener::OnInt);
    // The explicit template arguments, not the lambda, name the types to match. This two-int
    // callback and the empty one below share a target and name with different signatures, and
    // neither may run for a single int.
    EventListenerManager::RegisterEventListener<int, int>(&b, skin, [&](int, int) { calls.push_back("b"); });
    EventListenerManager::RegisterEventListener(&b, skin, &Listener::OnNone);
    EventListenerManager::RegisterEventListener<ControllerType, float>(
        &c, love, [&](ControllerType who, float value) {
            calls.push_back("c:" + std::to_string(static_cast<int>(who)) + "," + std::to_string(int(value)));
        });
    EventListenerManager::RegisterEventListener<int, float>(&d, love,
                                                            [&](int, float) { calls.push_back("d"); });
    // Registered with plain std::string although the lambda takes const references, so matching
    // goes by the listed types and not by the callable's exact parameters.
    EventListenerManager::RegisterEventListener<Vector3, Vector3, std::string, std::string>(
        &e, dialog, [&](Vector3, Vector3, const std::string& girl, const std::string& boy) {
            calls.push_back("e:" + girl + "/" + boy);
        });

    EventListenerManager::SendEvent(skin, 7);
    EventListenerManager::SendEvent(love, ControllerType::Npc, 55.0f);
    EventListenerManager::SendEvent(love, ControllerType::Npc, 55.0);  // a double is not a float
    // An int is not converted to the enum or back: 2 is also the value of Npc, yet this reaches d
    // and not c.
    EventListenerManager::SendEvent(love, 2, 55.0f);
    // The string literal has to arrive as std::string for e to match, just like the explicit
    // string beside it.
    EventListenerManager::SendEvent(dialog, Vector3(), Vector3(), "hello", std::string("hi"));
    // A name without listeners is ignored.
    EventListenerManager::SendEvent(Name("nobody"), 1);

    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "c:2,55", "d", "e:hello/hi"}));
}

TEST(EventListenerManagerTest, SameTargetTwiceRunsTwiceAndOneUnregisterRemovesBoth) {
    std::vector<std::string> calls;
    Listener a{"a", &calls};
    const std::string start = Name("start");
    EventListenerManager::RegisterEventListener(&a, start, &Listener::OnNone);
    EventListenerManager::RegisterEventListener(&a, start, &Listener::OnNone);
    EventListenerManager::SendEvent(start);
    EXPECT_EQ(calls.size(), 2u);

    // Unregistering works by target and name, so it takes both callbacks at once; the count stays
    // at 2 after the next send.
    EventListenerManager::UnregisterEventListener(&a, start);
    EventListenerManager::UnregisterEventListener(&a, start);  // already gone: ignored
    EventListenerManager::SendEvent(start);
    EXPECT_EQ(calls.size(), 2u);
}

struct Audible {
    // The virtual destructors make both bases polymorphic, which is what allows a base pointer to
    // be traced back to the complete object.
    virtual ~Audible() = default;
    int Heard = 0;
};
struct Visible {
    virtual ~Visible() = default;
};
// Two non-empty polymorphic bases sit at different addresses within the object, so at least one
// base pointer differs from the object's own address.
struct Both : Visible, Audible {};

TEST(EventListenerManagerTest, OneListenerThroughAnotherBaseIsTheSameTarget) {
    Both listener;
    Audible* asAudible = &listener;
    Visible* asVisible = &listener;
    // Confirms the premise: if the addresses were equal, comparing raw pointers would pass as well
    // and the test would show nothing.
    ASSERT_NE(static_cast<const void*>(asAudible), static_cast<const void*>(asVisible));
    const std::string hit = Name("hit");
    EventListenerManager::RegisterEventListener<>(asAudible, hit, [&] { ++listener.Heard; });
    // Registered through one base and removed through the other. Heard stays 0 only if both
    // pointers count as the same target.
    EventListenerManager::UnregisterEventListener(asVisible, hit);
    EventListenerManager::SendEvent(hit);
    EXPECT_EQ(listener.Heard, 0);
}

TEST(EventListenerManagerTest, TargetsAddedAfterRemovalsTakeTheLastFreedPlaces) {
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls}, d{"d", &calls}, e{"e", &calls}, f{"f", &calls},
        g{"g", &calls};
    const std::string name = Name("order");
    for (Listener* listener : {&a, &b, &c, &d})
        EventListenerManager::RegisterEventListener(listener, name, &Listener::OnNone);
    // The four targets hold places 0 to 3. Removing b frees place 1 and then c frees place 2.
    EventListenerManager::UnregisterEventListener(&b, name);
    EventListenerManager::UnregisterEventListener(&c, name);
    // The place freed last is reused first: e takes 2, f takes 1, and g finds none free and goes
    // to the end as 4.
    for (Listener* listener : {&e, &f, &g})
        EventListenerManager::RegisterEventListener(listener, name, &Listener::OnNone);
    // A callback added to a target already in the table joins the end of that target's list.
    EventListenerManager::RegisterEventListener(&a, name, &Listener::OnNone);

    EventListenerManager::SendEvent(name);
    // Read by place: a with its two callbacks, then f, e, d and g. Call order is therefore not
    // registration order once something has been removed.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "f", "e", "d", "g"}));
}

TEST(EventListenerManagerTest, SendWalksTheTargetsTakenWhenItStarted) {
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls}, late{"late", &calls};
    const std::string name = Name("snapshot");
    // The set of targets is fixed when the send starts, but a target's callback list is read when
    // its turn comes. That is why removed b still runs, new target late does not, and the callback
    // added to c does.
    EventListenerManager::RegisterEventListener(&a, name, [&] {
        calls.push_back("a");
        EventListenerManager::UnregisterEventListener(&b, name);                      // still runs now
        EventListenerManager::RegisterEventListener(&late, name, &Listener::OnNone);  // not now
        EventListenerManager::RegisterEventListener(&c, name, [&] { calls.push_back("c+"); });  // runs now
    });
    EventListenerManager::RegisterEventListener(&b, name, &Listener::OnNone);
    EventListenerManager::RegisterEventListener(&c, name, &Listener::OnNone);

    EventListenerManager::SendEvent(name);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "c+"}));

    calls.clear();
    // Removing a keeps its callback from registering late and c again during the second send.
    EventListenerManager::UnregisterEventListener(&a, name);
    EventListenerManager::SendEvent(name);
    // late took the slot b left; c keeps both its callbacks.
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "c", "c+"}));
}

TEST(EventListenerManagerTest, NestedSendsFinishBeforeTheOuterOneContinues) {
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls};
    const std::string outer = Name("outer"), inner = Name("inner");
    EventListenerManager::RegisterEventListener(&a, outer, [&] {
        calls.push_back("outer-a");
        // The inner send runs to completion inside this callback, so "b:3" is recorded before the
        // outer send moves on to b.
        EventListenerManager::SendEvent(inner, 3);
    });
    EventListenerManager::RegisterEventListener(&b, outer, [&] { calls.push_back("outer-b"); });
    EventListenerManager::RegisterEventListener(&b, inner, &Listener::OnInt);
    EventListenerManager::SendEvent(outer);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-a", "b:3", "outer-b"}));
}

TEST(EventListenerManagerTest, AnErrorInACallbackReachesTheSenderAndStopsTheSend) {
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls};
    const std::string name = Name("error");
    bool fail = true;
    EventListenerManager::RegisterEventListener<int>(&a, name, [&](int) {
        // The exception passes through SendEvent to the caller, and b, which comes after a, is not
        // reached.
        if (fail) throw std::runtime_error("listener failed");
        calls.push_back("a");
    });
    EventListenerManager::RegisterEventListener(&b, name, &Listener::OnInt);

    EXPECT_THROW(EventListenerManager::SendEvent(name, 1), std::runtime_error);
    EXPECT_TRUE(calls.empty());

    // The same registrations are used again to show that a failed send leaves the registry usable
    // and both listeners in place.
    fail = false;
    EventListenerManager::SendEvent(name, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b:2"}));
}

TEST(EventListenerManagerTest, AddingToTheListBeingWalkedFailsTheSend) {
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls};
    const std::string name = Name("modified");
    EventListenerManager::RegisterEventListener(&a, name, [&] {
        calls.push_back("a");
        // Here the callback extends its own target's list while that list is being walked, unlike
        // additions to another target, which are allowed. The send throws once the callback
        // returns, so "a" is recorded but neither the added callback nor b runs.
        EventListenerManager::RegisterEventListener(&a, name, &Listener::OnNone);
    });
    EventListenerManager::RegisterEventListener(&b, name, &Listener::OnNone);
    EXPECT_THROW(EventListenerManager::SendEvent(name), std::logic_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

// A scene object that listens, as game components do.
class ListeningComponent : public platform::Component {
public:
    explicit ListeningComponent(int* calls) : calls_(calls) {}
    // Adds the enum's value instead of 1, so the total also tells which event arrived.
    void OnChangeLevel(LevelChangeType type) { *calls_ += static_cast<int>(type); }

private:
    // Not owned; points at a counter local to the test, which must outlive any call made to the
    // component.
    int* calls_;
};

TEST(EventListenerManagerTest, DestroyedSceneObjectsAreNeverCalled) {
    // Starts from an empty scene world, as these are plain tests without a fixture to do it.
    platform::SceneManager::Shutdown();
    int calls = 0;
    platform::Node* doomed = platform::Node::Create("Doomed");
    auto* destroyer = platform::Node::Create("Destroyer")->AddComponent<ListeningComponent>(&calls);
    auto* first = doomed->AddComponent<ListeningComponent>(&calls);
    auto* alive = platform::Node::Create("Alive")->AddComponent<ListeningComponent>(&calls);
    const std::string name = Name("destroyed");
    EventListenerManager::RegisterEventListener<LevelChangeType>(destroyer, name, [&](LevelChangeType) {
        // Destroys a target that the running send has already collected but not yet reached.
        // Clearing the pointer afterwards keeps the second send from destroying the node again.
        if (doomed) platform::SceneManager::DestroyImmediate(doomed);  // first is already in this send
        doomed = nullptr;
    });
    EventListenerManager::RegisterEventListener(first, name, &ListeningComponent::OnChangeLevel);
    EventListenerManager::RegisterEventListener(alive, name, &ListeningComponent::OnChangeLevel);

    EventListenerManager::SendEvent(name, LevelChangeType::Hell);
    // Hell adds 2, from alive alone; had first been called too, the total would be 4. Heaven then
    // adds 1 and makes it 3.
    EXPECT_EQ(calls, 2);
    EventListenerManager::SendEvent(name, LevelChangeType::Heaven);
    EXPECT_EQ(calls, 3);
    platform::SceneManager::Shutdown();
}

}  // namespace
