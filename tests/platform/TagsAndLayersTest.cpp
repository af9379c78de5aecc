/*
 * Checks that the layer and tag table drives name lookups, mask building, ignored collisions and
 * the loading of nodes. The fixture points the resource folder at the game's own resources and
 * loads that table, so each test starts from it and then replaces it, through Apply with inline
 * JSON or by switching the folder. Table, folder and resource cache outlive a test, so TearDown
 * puts all three back.
 */
#include "platform/device/Paths.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/res/Resources.h"
#include "platform/res/TagsAndLayers.h"
#include "platform/scene/Node.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TagsAndLayersTest : public testsupport::WorldTest {
protected:
    TagsAndLayersTest() : WorldTest({1.0 / 50.0, true}) {}
    void SetUp() override {
        WorldTest::SetUp();
        previous_ = Paths::ResourceFolder();
        Paths::SetResourceFolder(testsupport::GameProgram().parent_path() / "resources");
        ASSERT_TRUE(TagsAndLayers::Load()) << "the shipped table is readable";
    }
    void TearDown() override {
        // A test may have left the folder elsewhere, so it has to point at the shipped resources
        // before Load reads the table. The earlier folder goes back only afterwards.
        Paths::SetResourceFolder(testsupport::GameProgram().parent_path() / "resources");
        TagsAndLayers::Load();  // later tests see the game's own table
        Paths::SetResourceFolder(previous_);
        // Nodes cached from a test's own folder must not be served to a later test.
        Resources::ClearCache();
        WorldTest::TearDown();
    }
    std::filesystem::path previous_;
};

TEST_F(TagsAndLayersTest, TheShippedTableNamesEveryLayerAndTagOfTheGame) {
    struct Row {
        const char* name;
        int layer;
    };
    for (Row row : {Row{"Default", 0}, Row{"Ignore Raycast", 2}, Row{"UI", 5}, Row{"Character", 8},
                    Row{"Barrier", 9}, Row{"NoLogicBarrier", 10}, Row{"GlassWall", 11}, Row{"DropItem", 12},
                    Row{"Bag", 13}, Row{"Pickup", 14}, Row{"Ground", 15}, Row{"GuideTarget", 17},
                    Row{"GlassBoxFood", 18}})
        EXPECT_EQ(LayerMask::NameToLayer(row.name), row.layer) << row.name;
    // The tap ray's mask: four named layers, none of them the unknown-name bit 31.
    EXPECT_EQ(LayerMask::GetMask("Barrier", "NoLogicBarrier", "GlassWall", "GuideTarget"),
              (1u << 9) | (1u << 10) | (1u << 11) | (1u << 17));
    for (const char* tag : {"Untagged", "MainCamera", "Player", "Bag", "PlayerHandBag", "Food", "GlassMark"})
        EXPECT_TRUE(TagsAndLayers::IsKnownTag(tag)) << tag;
    // One letter short of GlassMark: a misspelt tag has to be told apart from a known one.
    EXPECT_FALSE(TagsAndLayers::IsKnownTag("GlasMark"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(13, 9)) << "layers collide unless the file says otherwise";
}

TEST_F(TagsAndLayersTest, AnIgnoredPairLetsABodyFallThrough) {
    ASSERT_TRUE(TagsAndLayers::Apply(R"({"layers": {"13": "Bag", "15": "Ground"},
                                         "ignoreCollisions": [["Bag", "Ground"]]})",
                                     "test table"));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 15));
    EXPECT_EQ(LayerMask::NameToLayer("Barrier"), -1) << "the new table replaced the old names";
    Node* floor = Node::Create("floor");
    floor->SetLayer(15);
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    // Drops a sphere of radius 0.25 from y 2. The two bodies differ only in layer and x, so the
    // layer alone decides which one lands.
    auto drop = [](const char* name, int layer, float x) {
        Node* node = Node::Create(name);
        node->SetLayer(layer);
        node->SetPosition({x, 2, 0});
        node->AddComponent<SphereCollider>()->SetRadius(0.25f);
        node->AddComponent<Rigidbody>();
        return node;
    };
    Node* bag = drop("bag", 13, -2);
    Node* stone = drop("stone", 0, 2);
    Frames(100);
    // Two seconds of free fall carry the bag far below the floor, whose underside is at -0.5.
    EXPECT_LT(bag->Position().y, -2.0f);
    // The floor is 1 thick around y 0, so its top is at 0.5 and the sphere's centre rests at 0.5 +
    // 0.25.
    EXPECT_NEAR(stone->Position().y, 0.75f, 0.05f);
}

TEST_F(TagsAndLayersTest, ABadTableLeavesTheTableAsItWas) {
    // Three ways to fail as a whole: broken syntax, a root that is not an object, and layers given
    // as a list.
    for (const char* text : {"{not json", "[]", R"({"layers": ["Barrier"]})"}) {
        EXPECT_FALSE(TagsAndLayers::Apply(text, "bad table")) << text;
        EXPECT_EQ(LayerMask::NameToLayer("Barrier"), 9) << text;
    }
    // Single bad entries are skipped, the rest applies.
    EXPECT_TRUE(TagsAndLayers::Apply(R"({"layers": {"40": "Far", "x": "Odd", "20": "Scenery"},
                                         "ignoreCollisions": [["Scenery", "Nowhere"], ["Scenery", 0]]})",
                                     "partly bad table"));
    // 40 does not fit a 32-bit mask and "x" is no number, so only layer 20 is taken. In the second
    // pair a name and a number stand side by side.
    EXPECT_EQ(LayerMask::NameToLayer("Scenery"), 20);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(20, 0));
}

TEST_F(TagsAndLayersTest, ResourcesOfAFolderUseThatFoldersTable) {
    testsupport::TempDir folder;
    testsupport::WriteFile(folder / "ProjectSettings/TagsAndLayers.json",
                           R"({"layers": {"20": "Scenery"}, "tags": ["Untagged", "Tree"]})");
    testsupport::WriteFile(folder / "Props/Tree.json", R"({"name": "Tree", "tag": "Tree", "layer": "Scenery"})");
    Paths::SetResourceFolder(folder.Path());
    // There is no explicit TagsAndLayers::Load here: switching the folder and loading a resource
    // must be enough to resolve "Scenery" to 20.
    const Node* tree = Resources::Load("Props/Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Layer(), 20);
    EXPECT_TRUE(TagsAndLayers::IsKnownTag("Tree"));
}

}  // namespace
