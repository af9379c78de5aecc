/*
 * Tests the node tree and the life cycle of its components. Many tests put Recorder components on
 * nodes, step frames and compare the hook names gathered in g_calls, where order matters as much
 * as content. TakeCalls returns that log and empties it, so a test calls it once after its
 * preparation to drop the entries it does not care about. Together the expected lists fix the
 * order of a frame: pending Start calls, Update, LateUpdate, then destruction, then a requested
 * scene load. The other tests cover handles, lookups, poses and fixed steps.
 */
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Shared by the recorders of a test, so that calls on different components land in one ordered
// list. SetUp clears it, since it outlives each single test.
std::vector<std::string> g_calls;

// Records every hook as "name.Hook"; optional actions run inside chosen hooks.
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    // An empty action means the hook is only recorded. Actions are set after AddComponent, when
    // Awake has normally run already, so onAwake only takes effect if Awake is held back.
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", nullptr); }
    void Start() override { Hook("Start", onStart); }
    void FixedUpdate() override { Hook("FixedUpdate", nullptr); }
    void Update() override { Hook("Update", onUpdate); }
    void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
    void OnDisable() override { Hook("OnDisable", nullptr); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

private:
    void Hook(const char* hook, const std::function<void(Recorder&)>& action) {
        // Recorded before the action runs, so a hook that throws still leaves its entry, and hooks
        // triggered by the action are listed after the one that caused them.
        g_calls.push_back(name_ + "." + hook);
        if (action) action(*this);
    }
    std::string name_;
};

// Counters of the per-frame hooks their classes define, and one that inherits its hook.
struct LateOnly : Component {
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};
struct UpdateOnly : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
// Has no hook of its own, so the engine has to find the inherited Update.
struct InheritsUpdate : UpdateOnly {};

class SceneTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();  // no fixed steps unless a test asks for them
        g_calls.clear();
    }
    static void Frame() { Frames(1); }
    static std::vector<std::string> TakeCalls() { return std::exchange(g_calls, {}); }
    using Calls = std::vector<std::string>;
};

// Awake and OnEnable run inside AddComponent, while Start waits for the next frame and comes just
// before the first Update.
TEST_F(SceneTest, HooksRunInLifecycleOrder) {
    Node* node = Node::Create("n");
    node->AddComponent<Recorder>("a");
    EXPECT_EQ(TakeCalls(), (Calls{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"a.Update", "a.LateUpdate"}));
    SceneManager::Destroy(node);
    EXPECT_TRUE(TakeCalls().empty()) << "destruction waits for the end of the frame";
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"a.OnDisable", "a.OnDestroy"}));
}

// Destruction follows the order of the requests: the sibling first, then the node with its
// remaining component, then the other node. None of them gets the LateUpdate of this frame, and
// otherComp, which comes later in the pass, loses its Update too.
TEST_F(SceneTest, DestroyingSelfOrSiblingInsideUpdateIsDeferredAndSafe) {
    Node* node = Node::Create("n");
    auto* self = node->AddComponent<Recorder>("self");
    auto* sibling = node->AddComponent<Recorder>("sibling");
    Node* other = Node::Create("other");
    other->AddComponent<Recorder>("otherComp");
    Frame();
    TakeCalls();
    // Handles instead of raw pointers, because they can still be asked about their object after
    // the frame has destroyed it.
    Handle<Node> nodeHandle(node);
    Handle<Recorder> siblingHandle(sibling);
    self->onUpdate = [&](Recorder& me) {
        SceneManager::Destroy(siblingHandle.Get());
        SceneManager::Destroy(me.GetNode());
        SceneManager::Destroy(other);
        // The two questions differ: a handle stays true while its object exists, but IsUsable
        // turns false as soon as destruction is asked for.
        EXPECT_TRUE(nodeHandle) << "still alive until the frame ends";
        EXPECT_FALSE(nodeHandle.IsUsable());
    };
    Frame();
    // Nothing destroyed this frame gets another hook before OnDisable/OnDestroy.
    EXPECT_EQ(TakeCalls(), (Calls{"self.Update", "sibling.OnDisable", "sibling.OnDestroy", "self.OnDisable",
                                  "self.OnDestroy", "otherComp.OnDisable", "otherComp.OnDestroy"}));
    EXPECT_FALSE(nodeHandle);
    EXPECT_FALSE(siblingHandle);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
}

// A component added during Update gets Awake and OnEnable at once, but neither Start nor
// LateUpdate in that frame. In the next one its Start precedes all the updates, including that of
// the spawner.
TEST_F(SceneTest, ObjectsAddedDuringAFrameStartOnTheNextOne) {
    Node* node = Node::Create("n");
    auto* spawner = node->AddComponent<Recorder>("spawner");
    Frame();
    TakeCalls();
    spawner->onUpdate = [](Recorder& me) {
        me.onUpdate = nullptr;
        me.GetNode()->AddComponent<Recorder>("late");
    };
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"spawner.Update", "late.Awake", "late.OnEnable", "spawner.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate",
                                  "late.LateUpdate"}));
}

// The Start pass also picks up components that appear while it runs, so b gets its Start and its
// first Update in the frame that created it. Adding during Update, as in the test above, is too
// late for that.
TEST_F(SceneTest, ObjectsCreatedInStartStartInTheSamePass) {
    auto* first = Node::Create("a")->AddComponent<Recorder>("a");
    first->onStart = [](Recorder&) { Node::Create("b")->AddComponent<Recorder>("b"); };
    TakeCalls();
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"a.Start", "b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update",
                                  "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneTest, ActiveFlagDrivesEnableDisableAndDefersAwake) {
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    parent->SetActive(false);
    // The child's own flag is still on; it counts as inactive only because of its parent.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(TakeCalls().empty()) << "Awake waits for the node to become active";
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(TakeCalls().empty());
    // The held-back Awake runs inside this call, without waiting for a frame.
    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"c.Awake", "c.OnEnable"}));
    Frame();
    TakeCalls();
    child->SetActive(false);
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"c.OnDisable"}));
    // Awake is not repeated: a component gets it once, and later activations only bring OnEnable.
    child->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"c.OnEnable"}));
    auto* recorder = child->GetComponent<Recorder>();
    // Disabling the component alone gives the same OnDisable as deactivating its node, and the
    // frame that follows adds no Update.
    recorder->SetEnabled(false);
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"c.OnDisable"}));
}

TEST_F(SceneTest, ConstructionDefersAwakeUntilTheWholeTreeExists) {
    Recorder* seen = nullptr;
    SceneManager::BeginConstruction();
    Node* root = Node::Create("root");
    auto* first = root->AddComponent<Recorder>("first");
    // Can be set this late only because construction holds Awake back. The action looks up a child
    // that is created on the next line, so it finds it only if Awake waits for the whole tree.
    first->onAwake = [&](Recorder& me) { seen = me.GetNode()->Find("child")->GetComponent<Recorder>(); };
    Node::Create("child", root)->AddComponent<Recorder>("second");
    EXPECT_TRUE(TakeCalls().empty());
    // Releases the held hooks, parent before child, with each component getting its Awake and
    // OnEnable before the next one starts.
    SceneManager::EndConstruction();
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(TakeCalls(), (Calls{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(SceneTest, SceneLoadRequestedMidFrameHappensAtItsEnd) {
    // The builder runs when the scene is loaded, not here: the calls of "fresh" come after the old
    // scene is gone.
    SceneManager::RegisterScene("Level2", [] { Node::Create("fresh")->AddComponent<Recorder>("fresh"); });
    Node* keeper = Node::Create("keeper");
    keeper->AddComponent<Recorder>("keeper");
    // Keeps the node through the load, so no OnDisable or OnDestroy of "keeper" may appear in the
    // list below.
    SceneManager::DontDestroyOnLoad(keeper);
    auto* old = Node::Create("old")->AddComponent<Recorder>("old");
    Frame();
    TakeCalls();
    old->onUpdate = [](Recorder&) { SceneManager::LoadScene("Level2"); };
    Frame();
    Calls calls = TakeCalls();
    // The old scene still finishes its frame, then goes; the new one is built and awakened.
    EXPECT_EQ(calls, (Calls{"keeper.Update", "old.Update", "keeper.LateUpdate", "old.LateUpdate",
                            "old.OnDisable", "old.OnDestroy", "fresh.Awake", "fresh.OnEnable"}));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Level2");
    EXPECT_NE(SceneManager::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::Find("old"), nullptr);
}

// The load goes through even without a registered builder: the scene takes the requested name, and
// the error names it.
TEST_F(SceneTest, UnknownSceneLoadsEmptyWithAnError) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    Frame();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

// An item balloon destroys itself and lets its item drop out of it in the same frame: the item lives on.
TEST_F(SceneTest, WhatDiesAtTheEndOfTheFrameFollowsTheHierarchyThen) {
    Node* balloon = Node::Create("balloon");
    Node* item = Node::Create("item", balloon);
    item->AddComponent<Recorder>("item");
    // The counterpart to the item: it stays below the balloon and has to die with it.
    Node* rope = Node::Create("rope", balloon);
    rope->AddComponent<Recorder>("rope");
    auto* balloonRecorder = balloon->AddComponent<Recorder>("balloon");
    Node* doomed = Node::Create("doomed", balloon);
    Frame();
    TakeCalls();
    Handle<Node> itemHandle(item), ropeHandle(rope), doomedHandle(doomed);

    SceneManager::Destroy(doomed);  // asked for by name: it dies wherever it goes
    SceneManager::Destroy(balloon);
    // Neither node was asked for by name; both are pending only because an ancestor is.
    EXPECT_TRUE(item->IsPendingDestroy() && rope->IsPendingDestroy());
    EXPECT_EQ(balloon->GetComponent<Recorder>(), balloonRecorder) << "found until the end of its frame";
    EXPECT_NE(item->GetComponent<Recorder>(), nullptr);
    // Leaving the balloon before the frame ends takes the inherited mark off the item. The doomed
    // node moves out the same way but carries a mark of its own, so it stays pending.
    item->SetParent(nullptr);
    doomed->SetParent(nullptr);
    EXPECT_FALSE(item->IsPendingDestroy());
    EXPECT_TRUE(doomed->IsPendingDestroy());
    Frame();
    EXPECT_TRUE(itemHandle);
    EXPECT_FALSE(ropeHandle);
    EXPECT_FALSE(doomedHandle);
    // The item gets its normal updates, while the balloon and the rope, already pending, get none.
    // Within one destroyed tree every OnDisable comes before the first OnDestroy, parents first.
    // The doomed node has no recorder and so leaves no entry.
    EXPECT_EQ(TakeCalls(), (Calls{"item.Update", "item.LateUpdate", "balloon.OnDisable", "rope.OnDisable",
                                  "balloon.OnDestroy", "rope.OnDestroy"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"item.Update", "item.LateUpdate"}));
}

TEST_F(SceneTest, HandlesReadEmptyAfterDestructionEvenWhenTheSlotIsReused) {
    Node* node = Node::Create("n");
    Handle<Node> handle(node);
    // Takes effect inside the call, so the handle is empty without stepping a frame.
    SceneManager::DestroyImmediate(node);
    EXPECT_FALSE(handle);
    Node* reuse = Node::Create("reuse");
    EXPECT_FALSE(handle) << "a new object in the same slot is not the old one";
    EXPECT_TRUE(Handle<Node>(reuse));
}

// Deep trees: the teardown must not exhaust the stack, nor the path text grow with the square of depth.
TEST_F(SceneTest, DeepTreesTearDownAndNameTheirPaths) {
    Node* root = Node::Create("root");
    Node* deepest = root;
    // Each node hangs below the previous one, giving a single chain 20000 levels deep, where a
    // teardown that recurses per level would need as many stack frames.
    for (int depth = 0; depth < 20000; ++depth) deepest = Node::Create("n", deepest);
    // "root" is 4 characters and each level adds "/n", 2 more: 4 + 40000 = 40004.
    EXPECT_EQ(deepest->Path().size(), 4 + 20000 * 2u);
    // Only the last node has a recorder, so its two calls prove that the teardown reached the
    // bottom of the chain.
    deepest->AddComponent<Recorder>("deepest");
    Handle<Node> deepestHandle(deepest);
    Frame();
    TakeCalls();
    SceneManager::DestroyImmediate(root);
    EXPECT_FALSE(deepestHandle);
    EXPECT_EQ(TakeCalls(), (Calls{"deepest.OnDisable", "deepest.OnDestroy"}));
}

TEST_F(SceneTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    auto* thrower = Node::Create("bad")->AddComponent<Recorder>("bad");
    Node::Create("good")->AddComponent<Recorder>("good");
    thrower->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    TakeCalls();
    Frame();
    // The exception costs only the hook that threw: the good node still gets its Update, and the
    // bad one still gets its LateUpdate.
    EXPECT_EQ(TakeCalls(), (Calls{"bad.Start", "good.Start", "bad.Update", "good.Update", "bad.LateUpdate",
                                  "good.LateUpdate"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(SceneTest, LookupByPathNameAndTag) {
    Node* root = Node::Create("Player");
    Node* model = Node::Create("Model", root);
    Node* bip = Node::Create("Bip001", model);
    Node* head = Node::Create("Head", bip);
    head->SetTag("Heart");
    // A path given to a node starts at its children and leaves out the node's own name, unlike the
    // scene-wide paths below, which begin with the root.
    EXPECT_EQ(root->Find("Model/Bip001/Head"), head);
    EXPECT_EQ(root->Find("Model/Missing"), nullptr);
    EXPECT_EQ(root->FindDeep("Head"), head);
    EXPECT_EQ(SceneManager::Find("Player/Model/Bip001"), bip);
    EXPECT_EQ(SceneManager::Find("Head"), head);
    EXPECT_EQ(SceneManager::FindWithTag("Heart"), head);
    EXPECT_EQ(head->Path(), "Player/Model/Bip001/Head");
    // Only the model is switched off, but the nodes below it become inactive with it, so the head
    // drops out of the name and tag searches. Lookups by full path still reach it.
    model->SetActive(false);
    EXPECT_EQ(SceneManager::Find("Head"), nullptr) << "name lookup sees active nodes only";
    EXPECT_EQ(SceneManager::FindWithTag("Heart"), nullptr);
    EXPECT_EQ(SceneManager::FindByPath("Player/Model/Bip001/Head"), head);
    EXPECT_EQ(root->Find("Model/Bip001/Head"), head) << "child paths include inactive nodes";
}

// Tag searches skip subtrees known to hold no such tag: whatever moves, changes tag or goes, the search
// still finds exactly the tagged nodes, in scene order.
TEST_F(SceneTest, TagSearchesFollowRetaggingReparentingAndRemoval) {
    Node* left = Node::Create("left");
    Node* right = Node::Create("right");
    // The tagged node sits two levels below the root, so the nodes above it have to know that the
    // tag is somewhere beneath them.
    Node* bag = Node::Create("bag", Node::Create("hand", left));
    bag->SetTag("Bag");
    Node* other = Node::Create("other", right);
    auto found = [] { return SceneManager::FindGameObjectsWithTag("Bag"); };
    EXPECT_EQ(found(), (std::vector<Node*>{bag}));

    other->SetTag("Bag");
    EXPECT_EQ(found(), (std::vector<Node*>{bag, other}));
    bag->SetParent(other);
    // The order changes with the move: the bag now lies below the other node, and a parent is
    // listed before its children.
    EXPECT_EQ(found(), (std::vector<Node*>{other, bag})) << "found where it went";
    // The node itself no longer matches, but the search must still descend through it to reach the
    // bag.
    other->SetTag("Untagged");
    EXPECT_EQ(SceneManager::FindWithTag("Bag"), bag) << "below a node that lost the tag";
    SceneManager::DestroyImmediate(bag);
    EXPECT_TRUE(found().empty());

    // More tags than bits: the ones past the 63rd share a bit and are still told apart by name.
    std::vector<Node*> tagged;
    // The tags are spread over both trees, odd numbers left and even ones right, so neighbouring
    // tags never share a tree.
    for (int i = 0; i < 70; ++i) {
        tagged.push_back(Node::Create("n" + std::to_string(i), i % 2 ? left : right));
        tagged.back()->SetTag("Tag" + std::to_string(i));
    }
    // Covers the first tag, the ones around the point where bits run out, and the last one.
    for (int i : {0, 62, 63, 64, 69})
        EXPECT_EQ(SceneManager::FindWithTag("Tag" + std::to_string(i)), tagged[i]) << i;
    // Never given to a node: sharing a bit with other tags must not turn into a match.
    EXPECT_EQ(SceneManager::FindWithTag("Tag70"), nullptr);
}

TEST_F(SceneTest, ParentingKeepsWorldOrLocalPose) {
    Node* parent = Node::Create("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Node* child = Node::Create("child");
    child->SetPosition({10, 0, 5});

    // With true the world pose stays and the local one is worked out anew. The world offset from
    // the parent is (0, 0, 5); undoing the 90° turn gives x = -5, and the scale of 2 makes it
    // -2.5. The world scale stays 1 although the parent's is 2.
    child->SetParent(parent, true);
    Vector3 world = child->Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    EXPECT_NEAR(child->LossyScale().x, 1, 1e-4);
    // +z of the child's old world offset is parent's local -x after a 90° turn, halved by the scale.
    EXPECT_NEAR(child->LocalPosition().x, -2.5f, 1e-4);

    Node* other = Node::Create("other");
    other->SetLocalPosition({1, 0, 0});
    // With false the local pose stays and the world one changes. Local (1, 0, 0) is scaled to 2
    // and turned onto -z, so it ends up at (10, 0, -2).
    other->SetParent(parent, false);
    EXPECT_NEAR(other->LocalPosition().x, 1, 1e-4);
    Vector3 moved = other->Position();
    EXPECT_NEAR(moved.x, 10, 1e-4);
    EXPECT_NEAR(moved.z, -2, 1e-4);

    std::uint64_t version = child->TransformVersion();
    parent->SetPosition({0, 0, 0});
    EXPECT_NE(child->TransformVersion(), version) << "moving a parent moves its children";
    // The child moved along with its parent, so seen from the parent it is still where it was.
    EXPECT_NEAR(parent->InverseTransformPoint(child->Position()).x, -2.5f, 1e-4);

    LogCapture log;
    // The child is already below the parent, so this would close a loop. The call is refused with
    // an error and the parent stays a root.
    parent->SetParent(child);
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

// The hooks a class leaves empty are no longer called, each on its own: the ones it defines or inherits
// keep running every frame.
TEST_F(SceneTest, HooksAClassDefinesRunEveryFrame) {
    auto* late = Node::Create("late")->AddComponent<LateOnly>();
    auto* inherits = Node::Create("inherits")->AddComponent<InheritsUpdate>();
    Frames(3);
    // The first frame counts too: a new component gets its hook in the same frame as its Start.
    EXPECT_EQ(late->lateUpdates, 3);
    EXPECT_EQ(inherits->updates, 3);
}

// Every change anywhere up the chain reaches a descendant's world position and version, whether or not
// the chain was read in between (marking stops at nodes already stale).
TEST_F(SceneTest, DescendantsFollowEveryChangeUpTheChain) {
    Node* root = Node::Create("root");
    Node* middle = Node::Create("middle", root);
    Node* leaf = Node::Create("leaf", middle);
    std::uint64_t seen = leaf->TransformVersion();
    float expectedX = 0;
    struct Change {
        Node* node;
        float x;
        bool readLeaf;  // read the leaf's position afterwards, cleaning the chain
    };
    // The mix of read and unread steps matters: root to 4 comes while the chain is still stale
    // from middle to 3, and the version must change even so. The world x goes 1, 2, 5, 7, 12, 15,
    // 18.
    for (const Change& change : {Change{root, 1, false}, Change{root, 2, true}, Change{middle, 3, false},
                                 Change{root, 4, false}, Change{leaf, 5, true}, Change{middle, 6, true},
                                 Change{root, 7, true}}) {
        change.node->SetLocalPosition({change.x, 0, 0});
        EXPECT_NE(leaf->TransformVersion(), seen) << change.node->Name() << " to " << change.x;
        seen = leaf->TransformVersion();
        // The plain sum holds because the nodes are neither turned nor scaled and are moved only
        // along x.
        expectedX = root->LocalPosition().x + middle->LocalPosition().x + leaf->LocalPosition().x;
        if (change.readLeaf) {
            EXPECT_NEAR(leaf->Position().x, expectedX, 1e-5f) << change.x;
        }
    }
    EXPECT_NEAR(leaf->Position().x, expectedX, 1e-5f);
    EXPECT_EQ(leaf->TransformVersion(), seen) << "reading changes nothing";
    Node* other = Node::Create("other");
    other->SetLocalPosition({100, 0, 0});
    leaf->SetParent(other, false);
    EXPECT_NE(leaf->TransformVersion(), seen) << "a new parent is a new world transform";
    // The leaf keeps its local x of 5 below the new parent at 100.
    EXPECT_NEAR(leaf->Position().x, 105, 1e-4f);
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    Node::Create("n")->AddComponent<Recorder>("a");
    Time::SetFixedDeltaTime(0.02f);
    for (int i = 0; i < 60; ++i)
        Frame();
    auto fixed = std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate");
    // 60 frames of 1/60 s are one second, which holds 50 steps of 0.02 s.
    EXPECT_EQ(fixed, 50);
    g_calls.clear();
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.Update"), 10) << "frames run at time scale 0";
    // 60 frames at normal speed plus 10 at time scale 0: real time counts all 70.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 70.0 / 60.0, 1e-9);
}

}  // namespace
