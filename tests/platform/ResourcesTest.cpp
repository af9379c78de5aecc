/*
 * Tests loading node trees from JSON prefabs and scenes, and cloning them, through the static
 * Resources API. The fixture writes small files into a temporary folder, a test loads or
 * instantiates them by path without extension, and the resulting nodes, component fields and
 * handles are compared with the text. Marker, Everything and Looker are test components whose
 * registrars tie JSON member names to fields. Resource cache, loaders, layer resolver and resource
 * folder are reached without an instance, so tests that change them put them back or clear them.
 */
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistrar.h"
#include "platform/res/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The prefab uses Middle, which is neither the first value nor the default of Lane, so a field
// that was skipped on load or clone shows up as Left.
enum class Side { Left, Right, Middle };

class Marker : public Component {
public:
    int Value = 0;
};

// One field of every kind the files know.
class Everything : public Component {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0;
    double Precise = 0;
    std::string Label;
    Side Lane = Side::Left;
    Vector2 Size;
    Vector3 Offset;
    Vector4 Border;
    // Two quaternions because the files have two spellings: Turn is given as four numbers x, y, z,
    // w, and Tilt as three Euler angles in degrees.
    Quaternion Turn;
    Quaternion Tilt;
    Color Tint;
    std::vector<int> Numbers;
    std::vector<Vector3> Points;
    Handle<Node> Target;
    Handle<Marker> TargetMarker;
    std::vector<Handle<Node>> Targets;
    // Points at the shared template that Resources::Load returns, not at an instance, so a clone
    // must hold the same pointer.
    const Node* Template = nullptr;
    // Filled by the std::string loader that the fixture registers for ".note" files.
    std::shared_ptr<std::string> Note;
    int RuntimeOnly = 0;  // not serialised
};

// Records what Awake could see of its neighbours.
class Looker : public Component {
public:
    Handle<Node> Sibling;
    bool SawSibling = false;
    bool SawSiblingMarker = false;
    bool SawReference = false;
    // Stores its findings in flags because the test can only look after Awake has run. A node
    // without a parent records false throughout.
    void Awake() override {
        Node* sibling = GetNode()->Parent() ? GetNode()->Parent()->Find("Sibling") : nullptr;
        SawSibling = sibling != nullptr;
        SawSiblingMarker = sibling && sibling->GetComponent<Marker>();
        // The trailing "&& sibling" matters: an unset handle and a sibling that was not found are
        // both null and would otherwise compare equal and count as success.
        SawReference = Sibling.Get() == sibling && sibling;
    }
};

// These namespace-scope objects are constructed before main runs the tests, so the type names are
// known by the time a file mentions them. The string is the name used in "type" and must match the
// JSON below.
const ComponentRegistrar<Marker> kMarker("Marker", [](auto& type) { type.Field("Value", &Marker::Value); });
// A field left out here is unknown to loading and cloning. RuntimeOnly is omitted on purpose, and
// a test relies on a clone having its default 0.
const ComponentRegistrar<Everything> kEverything("Everything", [](auto& type) {
    type.Field("Flag", &Everything::Flag)
        .Field("Count", &Everything::Count)
        .Field("Speed", &Everything::Speed)
        .Field("Precise", &Everything::Precise)
        .Field("Label", &Everything::Label)
        .Enum("Lane", &Everything::Lane,
              {{"Left", Side::Left}, {"Right", Side::Right}, {"Middle", Side::Middle}})
        .Field("Size", &Everything::Size)
        .Field("Offset", &Everything::Offset)
        .Field("Border", &Everything::Border)
        .Field("Turn", &Everything::Turn)
        .Field("Tilt", &Everything::Tilt)
        .Field("Tint", &Everything::Tint)
        .Field("Numbers", &Everything::Numbers)
        .Field("Points", &Everything::Points)
        .Field("Target", &Everything::Target)
        .Field("TargetMarker", &Everything::TargetMarker)
        .Field("Targets", &Everything::Targets)
        .Field("Template", &Everything::Template)
        .Field("Note", &Everything::Note);
});
const ComponentRegistrar<Looker> kLooker("Looker",
                                         [](auto& type) { type.Field("Sibling", &Looker::Sibling); });

class ResourcesTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Loaders are chosen by the requested C++ type plus extension:
        // Load<std::string>("Notes/hello") finds Notes/hello.note and yields its whole text.
        Resources::RegisterLoader<std::string>({".note"}, [](const std::filesystem::path& file) {
            std::ifstream in(file);
            return std::make_shared<std::string>(std::istreambuf_iterator<char>(in),
                                                 std::istreambuf_iterator<char>());
        });
    }
    void TearDown() override {
        WorldTest::TearDown();
        // Tests reuse paths such as Pet/pig with different content, so a template cached by one
        // test must not be served to the next in the same process.
        Resources::ClearCache();
    }
    // Creates missing parent folders, then overwrites the file. The temporary stream closes at the
    // end of its statement, so the text is on disk before the caller loads it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = folder_.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static void Frame() { Engine::RunFrame(0); }

    // A member of the fixture, so it outlives TearDown and its files exist for the whole test.
    testsupport::TempResourceFolder folder_;
};

// Values differ from the defaults so that an unread field is noticed. The reference "child" is
// used before the node with that id appears, so it can only be resolved once the tree is built.
// The same id gives a node for Target and that node's Marker for TargetMarker. A single number for
// "scale" applies to all three axes.
const char* kEverythingPrefab = R"({
  "name": "Holder", "tag": "Gear", "layer": 7, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
  "components": [{
    "type": "Everything", "Flag": true, "Count": -7, "Speed": 2.5, "Precise": 0.125, "Label": "hello",
    "Lane": "Middle", "Size": [1, 2], "Offset": [1, 2, 3], "Border": [1, 2, 3, 4],
    "Turn": [0, 0, 0.70710678, 0.70710678], "Tilt": [90, 0, 0], "Tint": "#FF000080",
    "Numbers": [3, 1, 4], "Points": [[0, 0, 1], [0, 1, 0]],
    "Target": {"ref": "child"}, "TargetMarker": {"ref": "child"}, "Targets": [{"ref": "child"}, null],
    "Template": "Props/Small", "Note": "Notes/hello"
  }],
  "children": [
    {"name": "Child", "id": "child", "active": false, "components": [{"type": "Marker", "enabled": false, "Value": 5}]}
  ]
})";

// Shared by the loaded instance and its clone, so both are held to the same values. It returns
// void because the ASSERT macros need that; a failed one leaves only this helper.
void ExpectEverything(Node* holder) {
    ASSERT_NE(holder, nullptr);
    auto* e = holder->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    Node* child = holder->Find("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(e->Flag);
    EXPECT_EQ(e->Count, -7);
    EXPECT_FLOAT_EQ(e->Speed, 2.5f);
    EXPECT_DOUBLE_EQ(e->Precise, 0.125);
    EXPECT_EQ(e->Label, "hello");
    EXPECT_EQ(e->Lane, Side::Middle);
    EXPECT_FLOAT_EQ(e->Size.y, 2);
    EXPECT_FLOAT_EQ(e->Offset.z, 3);
    EXPECT_FLOAT_EQ(e->Border.w, 4);
    EXPECT_NEAR(e->Turn.z, 0.70710678f, 1e-6f);
    Quaternion tilt = Quaternion::Euler(90, 0, 0);
    EXPECT_NEAR(e->Tilt.x, tilt.x, 1e-6f);
    EXPECT_NEAR(e->Tilt.w, tilt.w, 1e-6f);
    EXPECT_FLOAT_EQ(e->Tint.r, 1);
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(e->Tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(e->Numbers, (std::vector<int>{3, 1, 4}));
    ASSERT_EQ(e->Points.size(), 2u);
    EXPECT_FLOAT_EQ(e->Points[1].y, 1);
    EXPECT_EQ(e->Target.Get(), child);
    EXPECT_EQ(e->TargetMarker.Get(), child->GetComponent<Marker>());
    ASSERT_EQ(e->Targets.size(), 2u);
    EXPECT_EQ(e->Targets[0].Get(), child);
    // A null entry in the array keeps its place as an empty handle rather than being dropped,
    // hence the size of 2.
    EXPECT_EQ(e->Targets[1].Get(), nullptr);
    // Pointer comparison: the field must be the cached template itself, not a copy of it.
    EXPECT_EQ(e->Template, Resources::Load("Props/Small"));
    ASSERT_NE(e->Note, nullptr);
    EXPECT_EQ(*e->Note, "a note");
    EXPECT_EQ(holder->Tag(), "Gear");
    EXPECT_EQ(holder->Layer(), 7);
    EXPECT_FLOAT_EQ(holder->LocalPosition().y, 2);
    EXPECT_NEAR(holder->LocalEulerAngles().y, 90, 1e-3f);
    EXPECT_FLOAT_EQ(holder->LocalScale().z, 2);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_FALSE(child->GetComponent<Marker>()->Enabled());
    EXPECT_EQ(child->GetComponent<Marker>()->Value, 5);
}

TEST_F(ResourcesTest, FieldsOfEveryKindLoadAndSurviveCloningTwice) {
    Write("Props/Holder.json", kEverythingPrefab);
    Write("Props/Small.json", R"({"name": "Small"})");
    Write("Notes/hello.note", "a note");

    Node* first = Resources::Instantiate("Props/Holder");
    ExpectEverything(first);
    EXPECT_EQ(first->Name(), "Holder(Clone)");
    // Set on the source before cloning, so that a clone copying raw members would carry the 9
    // over.
    first->GetComponent<Everything>()->RuntimeOnly = 9;

    Node* second = Resources::Instantiate(*first);
    ExpectEverything(second);
    EXPECT_EQ(second->GetComponent<Everything>()->RuntimeOnly, 0) << "only serialised fields are copied";
    // A handle to a node inside the copied tree has to move to the matching node of the copy, here
    // the second tree's own Child.
    EXPECT_NE(second->GetComponent<Everything>()->Target.Get(), first->Find("Child"));

    EXPECT_EQ(Resources::Load("Props/Holder"), Resources::Load("Props/Holder")) << "templates are shared";
    // Compares shared pointers, not text, so it proves that one cached object is handed out twice.
    EXPECT_EQ(Resources::Load<std::string>("Notes/hello"), Resources::Load<std::string>("Notes/hello"));
    EXPECT_EQ(first->GetComponent<Everything>()->TypeName(), "Everything");
}

TEST_F(ResourcesTest, ReferencesPointForwardIntoInstancesAndOutsideTheClone) {
    Write("Pet/pig.json", R"({"name": "pig", "children": [{"name": "Model", "children": [{"name": "Body",
        "components": [{"type": "Marker", "Value": 1}]}]}]})");
    // The first part of a reference is an id and the rest is a path of names below it: "pet" is
    // the id given to the instance, whose node is still named "pig". That is why the lookup below
    // uses "pig/Model/Body".
    Write("Rig.json", R"({"name": "Rig", "components": [{"type": "Everything",
        "Target": {"ref": "pet/Model/Body"}, "TargetMarker": {"ref": "pet/Model/Body"}}],
      "children": [{"prefab": "Pet/pig", "id": "pet"}]})");

    Node* rig = Resources::Instantiate("Rig");
    ASSERT_NE(rig, nullptr);
    Node* body = rig->Find("pig/Model/Body");
    ASSERT_NE(body, nullptr);
    auto* e = rig->GetComponent<Everything>();
    EXPECT_EQ(e->Target.Get(), body);
    EXPECT_EQ(e->TargetMarker.Get(), body->GetComponent<Marker>());

    // A reference that leaves the cloned tree keeps its target.
    Node* outside = Node::Create("Outside");
    // Only Target is redirected. TargetMarker still points inside the rig, so one clone exercises
    // both the kept and the remapped reference.
    e->Target = outside;
    Node* copy = Resources::Instantiate(*rig);
    EXPECT_EQ(copy->GetComponent<Everything>()->Target.Get(), outside);
    EXPECT_EQ(copy->GetComponent<Everything>()->TargetMarker.Get(),
              copy->Find("pig/Model/Body")->GetComponent<Marker>());
}

TEST_F(ResourcesTest, PrefabInstanceOverridesChangeTheInstanceOnly) {
    Write("Pet/pig.json", R"({"name": "pig", "position": [5, 5, 5], "children": [{"name": "Model",
        "components": [{"type": "Marker", "Value": 1}, {"type": "Everything", "Count": 1, "Label": "kept"}]}]})");
    // Both roots use the same prefab, but only the first has overrides. "path" is relative to the
    // instance root, and "children" beside "prefab" adds nodes to those the prefab brings.
    Write("Scenes/Farm.json", R"({"roots": [
      {"prefab": "Pet/pig", "overrides": {"name": "Pet", "position": [0, 0, 1], "active": false, "layer": "UI",
        "components": [{"path": "Model", "type": "Everything", "Count": 42}, {"path": "Model", "type": "Marker", "enabled": false}]},
       "children": [{"name": "Hat"}]},
      {"prefab": "Pet/pig"}
    ]})");

    SceneManager::LoadScene("Farm");
    Frame();
    Scene& scene = SceneManager::ActiveScene();
    ASSERT_EQ(scene.RootCount(), 2);
    Node* pet = scene.GetRoot(0);
    EXPECT_EQ(pet->Name(), "Pet");
    EXPECT_FALSE(pet->ActiveSelf());
    // "UI" resolves to 5 here without any layer resolver being set.
    EXPECT_EQ(pet->Layer(), 5);
    EXPECT_FLOAT_EQ(pet->LocalPosition().z, 1);
    // The override replaces the whole position: x goes from the prefab's 5 to 0.
    EXPECT_FLOAT_EQ(pet->LocalPosition().x, 0);
    EXPECT_NE(pet->Find("Hat"), nullptr);
    auto* overridden = pet->Find("Model")->GetComponent<Everything>();
    EXPECT_EQ(overridden->Count, 42);
    // Overrides merge by field, so Label, which the override does not mention, keeps the prefab's
    // value.
    EXPECT_EQ(overridden->Label, "kept");
    EXPECT_FALSE(pet->Find("Model")->GetComponent<Marker>()->Enabled());

    Node* plain = scene.GetRoot(1);
    EXPECT_EQ(plain->Name(), "pig");
    EXPECT_FLOAT_EQ(plain->LocalPosition().x, 5);
    EXPECT_EQ(plain->Find("Model")->GetComponent<Everything>()->Count, 1);
    // Guards against overrides being written into the cached template, which would leak 42 into
    // later instances.
    EXPECT_EQ(Resources::Load("Pet/pig")->Find("Model")->GetComponent<Everything>()->Count, 1)
        << "the template stays as loaded";
}

TEST_F(ResourcesTest, InstantiatingALiveNodeCopiesHierarchyAndPose) {
    Node* parent = Node::Create("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* original = Node::Create("Original", parent);
    original->SetLocalPosition({1, 0, 0});
    original->SetTag("Pickup");
    original->SetLayer(9);
    Node* hidden = Node::Create("Hidden", original);
    hidden->SetActive(false);
    hidden->AddComponent<Marker>()->Value = 3;
    original->AddComponent<Marker>()->SetEnabled(false);

    // The last argument chooses which pose survives: false keeps the local one, true the world
    // one. Local x is 1 and the new parent is at the origin, so the world x is 1 too.
    Node* local = Resources::Instantiate(*original, Node::Create("Other"), false);
    EXPECT_FLOAT_EQ(local->Position().x, 1) << "local pose kept under the new parent";
    EXPECT_EQ(local->Tag(), "Pickup");
    EXPECT_EQ(local->Layer(), 9);
    EXPECT_FALSE(local->GetComponent<Marker>()->Enabled());
    ASSERT_NE(local->Find("Hidden"), nullptr);
    EXPECT_FALSE(local->Find("Hidden")->ActiveSelf());
    EXPECT_EQ(local->Find("Hidden")->GetComponent<Marker>()->Value, 3);

    Node* world = Resources::Instantiate(*original, Node::Create("Other2"), true);
    // The original's world x is its parent's 10 plus local 1 scaled by 2, so 12. Its world scale
    // of 2 likewise comes from the parent and must be kept under the unscaled new one.
    EXPECT_FLOAT_EQ(world->Position().x, 12);
    EXPECT_FLOAT_EQ(world->LossyScale().x, 2);

    // Cloning a node into its own descendant: the copy becomes a child of Hidden, which is itself
    // being copied. The source must be captured before the copy is attached, or the copy would
    // contain itself again.
    Node* inside = Resources::Instantiate(*original, hidden, false);
    EXPECT_EQ(inside->Parent(), hidden);
    EXPECT_EQ(original->Find("Hidden/Original(Clone)/Hidden/Original(Clone)"), nullptr) << "copied once";
}

TEST_F(ResourcesTest, AwakeSeesTheWholeTreeWithReferencesSet) {
    // First precedes Sibling, so waking components while nodes are still being created would find
    // no sibling and an unset handle.
    Write("Watch.json", R"({"name": "Root", "children": [
      {"name": "First", "components": [{"type": "Looker", "Sibling": {"ref": "sib"}}]},
      {"name": "Sibling", "id": "sib", "components": [{"type": "Marker"}]}]})");
    Node* root = Resources::Instantiate("Watch");
    auto* looker = root->Find("First")->GetComponent<Looker>();
    EXPECT_TRUE(looker->SawSibling);
    EXPECT_TRUE(looker->SawSiblingMarker);
    EXPECT_TRUE(looker->SawReference);
    EXPECT_FALSE(Resources::Load("Watch")->Find("First")->GetComponent<Looker>()->SawSibling)
        << "templates never wake";
}

TEST_F(ResourcesTest, BadContentLogsFileAndFieldAndLoadsTheRest) {
    struct Case {
        const char* text;
        // Fragments that must each appear in some error message, so wording around them is free to
        // change.
        std::vector<std::string> logged;
        // Whether a root node still comes back. Only malformed JSON loses the whole tree; the
        // other cases drop the bad part and go on.
        bool loads;
    };
    const Case cases[] = {
        {R"({"name": "Bad", )", {"Bad.json", "malformed JSON"}, false},
        {R"({"name": "Bad", "children": [{"name": "Kid", "components": [{"type": "NoSuchThing"}]}, {"name": "Fine"}]})",
         {"Bad.json", "Bad/Kid", "unknown component type 'NoSuchThing'"},
         true},
        {R"({"name": "Bad", "components": [{"type": "Marker", "Value": "five"}]})",
         {"Bad.json", "component 'Marker' field 'Value': expected an integer"},
         true},
        {R"({"name": "Bad", "components": [{"type": "Marker", "Valeu": 5}]})",
         {"Bad.json", "unknown field 'Valeu'"},
         true},
        {R"({"name": "Bad", "components": [{"Value": 5}]})",
         {"Bad.json", "component 0: missing member 'type'"},
         true},
        {R"({"children": [{"name": "Fine"}]})", {"Bad.json", "missing member 'name'"}, true},
        {R"({"name": "Bad", "components": [{"type": "Looker", "Sibling": {"ref": "nobody"}}]})",
         {"Bad.json", "field 'Sibling'", "no node with id 'nobody'"},
         true},
        {R"({"name": "Bad", "components": [{"type": "Everything", "TargetMarker": {"ref": "me"}}], "id": "me"})",
         {"Bad.json", "field 'TargetMarker'", "no component"},
         true},
        {R"({"name": "Bad", "layer": "Nowhere", "position": [1, 2]})",
         {"member 'layer'", "member 'position': expected an array of 3 numbers"},
         true},
        {R"({"name": "Bad", "children": [{"prefab": "Missing/Thing"}, {"name": "Fine"}]})",
         {"Missing/Thing.json: resource not found", "Bad.json", "member 'prefab'"},
         true},
        {R"({"name": "Bad", "children": [{"prefab": "Bad"}]})", {"contains an instance of itself"}, true},
        {R"({"name": "Bad", "components": [{"type": "Everything", "Note": "Notes/none", "Tint": [1, 2]}]})",
         {"Notes/none: resource not found", "field 'Note'", "field 'Tint'"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case rewrites the same Bad.json, so without this the template from an earlier case
        // would be returned.
        Resources::ClearCache();
        Write("Bad.json", c.text);
        // Created anew for each case, so an error logged by an earlier one cannot satisfy this
        // one's expectations.
        LogCapture log;
        Node* node = Resources::Instantiate("Bad");
        EXPECT_EQ(node != nullptr, c.loads);
        for (const std::string& text : c.logged)
            EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
        // Cases with a broken child also have a sibling "Fine" that must survive it. The prefab
        // that contains itself has no "Fine", so it passes only if the recursive child is left out
        // and the root has no children.
        if (node && node->ChildCount() > 0) {
            EXPECT_NE(node->Find("Fine"), nullptr);
        }
    }
    LogCapture log;
    EXPECT_EQ(Resources::Instantiate("Not/There"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not/There.json: resource not found"));
}

TEST_F(ResourcesTest, TextBytesTypedLoadersAndLayerNames) {
    Write("Packaged/settings.json", R"({"Language": "en"})");
    Write("Tables/raw.bytes", "abc");
    // The extension is optional: both spellings give the same text.
    EXPECT_EQ(Resources::LoadText("Packaged/settings"), R"({"Language": "en"})");
    EXPECT_EQ(Resources::LoadText("Packaged/settings.json"), R"({"Language": "en"})");
    EXPECT_EQ(Resources::LoadBytes("Tables/raw")->size(), 3u);

    Write("secret.txt", "outside");
    // Narrows the resource folder to Tables, so secret.txt exists on disk but lies outside it.
    // Neither a path with ".." nor an absolute one may reach it.
    Paths::SetResourceFolder(folder_.Path() / "Tables");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("../secret"));
    EXPECT_FALSE(Resources::LoadText(std::string((folder_.Path() / "secret.txt").string())));
    // The file raw.bytes does exist in this folder; the load fails because no loader is registered
    // for int.
    EXPECT_FALSE(Resources::Load<int>("raw"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no loader"));
    // Back to the full folder, since Write puts files under folder_.Path() and Layered.json must
    // be found there.
    Paths::SetResourceFolder(folder_.Path());

    // Returns -1 for names it does not know. "UI" is one of them and is still expected to give 5,
    // so a resolver adds names without hiding that one.
    Resources::SetLayerResolver([](std::string_view name) { return name == "Gear" ? 8 : -1; });
    Write("Layered.json", R"({"name": "L", "layer": "Gear", "children": [{"name": "U", "layer": "UI"}]})");
    Node* layered = Resources::Instantiate("Layered");
    EXPECT_EQ(layered->Layer(), 8);
    EXPECT_EQ(layered->Find("U")->Layer(), 5);
    // The resolver is not tied to this fixture object, so it is removed to keep "Gear" from
    // resolving in later tests.
    Resources::SetLayerResolver(nullptr);
}

}  // namespace
