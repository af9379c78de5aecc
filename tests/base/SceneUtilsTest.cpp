/*
 * Checks numeric helpers and scene-tree helpers against values worked out by hand. The numeric
 * tests need no scene; the others build small node trees whose positions and scales make the
 * expected boxes and vertices easy to derive. Those trees live in the static scene manager, so the
 * fixture shuts it down around each test.
 */
#include "base/extensions/SceneUtils.h"
#include "platform/engine/Engine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>

using MOSSA::SceneUtils;
using platform::Node;
using platform::Vector2;
using platform::Vector3;

namespace {

class SceneUtilsTest : public ::testing::Test {
protected:
    // Shutting down before the test as well keeps nodes left by earlier code in the same process
    // out of it.
    void SetUp() override { platform::SceneManager::Shutdown(); }
    void TearDown() override { platform::SceneManager::Shutdown(); }
};

void ExpectColor(const platform::Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

}  // namespace

// Whole turns are removed and the fraction is cut before the lookup: 390 becomes 30, and 30.9 also
// reads the entry for 30. The case for 1 degree expects the rounded 0.01745, which the true sine,
// about 0.0174524, would not match.
TEST(SceneUtilsMath, TableSineKeepsTheSignOfTheAngleAndDropsTheFraction) {
    struct Case {
        float angle;
        float sine;
    };
    for (Case c : {Case{-30, -0.5f}, Case{390, 0.5f}, Case{30.9f, 0.5f}, Case{-390, -0.5f}, Case{90, 1},
                   Case{1, 0.01745f}, Case{-180, 0}})
        EXPECT_FLOAT_EQ(SceneUtils::HighPerformanceSin(c.angle), c.sine) << c.angle;
    EXPECT_FLOAT_EQ(SceneUtils::HighPerformanceCos(0), 1);
    // Near zero this comparison has almost no tolerance, so the tiny nonzero result of a float
    // cosine at this angle would fail.
    EXPECT_FLOAT_EQ(SceneUtils::HighPerformanceCos(-90), 0);
}

TEST(SceneUtilsMath, BitLevelSquareRootIsCloseAndExactAtZero) {
    EXPECT_EQ(SceneUtils::Sqrt(0), 0);
    // The tolerance is relative, 0.2 % of the root: about 0.22 at 12345 but only 0.00002 at 1e-4.
    for (float x : {1e-4f, 0.25f, 2.0f, 100.0f, 12345.0f})
        EXPECT_NEAR(SceneUtils::Sqrt(x), std::sqrt(x), std::sqrt(x) * 2e-3f) << x;
}

TEST(SceneUtilsMath, HueConversions) {
    // A negative hue loses its sign instead of wrapping: -120 gives green like 120, where wrapping
    // to 240 would give blue.
    ExpectColor(SceneUtils::Hue2RGB(-120, 1), 0, 1, 0, 1);
    ExpectColor(SceneUtils::Hue2RGB(120, 1), 0, 1, 0, 1);
    ExpectColor(SceneUtils::Hue2RGB(30, 0.5f), 1, 0.5f, 0, 0.5f);
    // Blue falls over the last sixth of the circle, so it is (360 - 330) / 60 = 0.5 here.
    ExpectColor(SceneUtils::Hue2RGB(330, 1), 1, 0, 0.5f, 1);
    ExpectColor(SceneUtils::Hue2RGB(360, 1), 1, 0, 0, 1);
    // 360 is not in the list because it gives the same red as 0, and the way back can only return
    // 0.
    for (float hue : {0.0f, 30.0f, 120.0f, 200.0f, 240.0f, 330.0f})
        EXPECT_NEAR(SceneUtils::RGB2Hue(SceneUtils::Hue2RGB(hue, 1)), hue, 1e-3f) << hue;
    EXPECT_EQ(SceneUtils::RGB2Hue({0.5f, 0.5f, 0.5f, 1}), 0) << "grey";
}

TEST(SceneUtilsMath, SoftClampOvershootsByAtMostTheBuffer) {
    EXPECT_FLOAT_EQ(SceneUtils::Clamp(5, 0, 10, 0.1f, 1), 5);
    // An overshoot of 0.0005 counts as none; the sine curve would add about 0.00008, more than
    // this comparison accepts.
    EXPECT_FLOAT_EQ(SceneUtils::Clamp(10.0005f, 0, 10, 0.1f, 1), 10);
    // The overshoot 5 times 0.1 gives 0.5, and the sine of that share of a quarter turn, about
    // 0.707, is scaled by the buffer 1. At 1000 the share is capped at 1, which gives 11.
    EXPECT_NEAR(SceneUtils::Clamp(15, 0, 10, 0.1f, 1), 10 + std::sin(0.5f * 3.14159265f / 2), 1e-5f);
    EXPECT_FLOAT_EQ(SceneUtils::Clamp(1000, 0, 10, 0.1f, 1), 11);
    EXPECT_FLOAT_EQ(SceneUtils::Clamp(-1000, 0, 10, -0.1f, 1), -1);
}

TEST(SceneUtilsMath, AnglesLinesAndPolygons) {
    EXPECT_FLOAT_EQ(SceneUtils::CalcIncludedAngle(Vector2(1, 0), Vector2(0, 1)), 90);
    EXPECT_FLOAT_EQ(SceneUtils::CalcIncludedAngle(Vector2(1, 0), Vector2(0, -1)), -90);
    EXPECT_EQ(SceneUtils::CalcIncludedAngle(Vector2(0, 0), Vector2(0, 1)), 0);
    // Opposite directions come out as -180, not 180, so callers must expect that sign.
    EXPECT_FLOAT_EQ(SceneUtils::CalcIncludedAngle(Vector2(1, 0), Vector2(-2, 0)), -180);
    // The 3D form ignores y: on the x-z plane these are (1, 0) and (0, 1), hence 90.
    EXPECT_FLOAT_EQ(SceneUtils::CalcIncludedAngle(Vector3(1, 5, 0), Vector3(0, -3, 1)), 90);

    Vector2 foot;
    float d = 0;
    EXPECT_TRUE(SceneUtils::ClosestPointOnLine({0, 0}, {10, 0}, {4, 3}, foot, d));
    EXPECT_EQ(foot, Vector2(4, 0));
    EXPECT_FLOAT_EQ(d, 3);
    // The projection falls at 1.3 of the segment, so the result is false, yet foot and distance
    // are still filled in for the nearer end: (3, 4) away, which is 5.
    EXPECT_FALSE(SceneUtils::ClosestPointOnLine({0, 0}, {10, 0}, {13, 4}, foot, d));
    EXPECT_EQ(foot, Vector2(10, 0));
    EXPECT_FLOAT_EQ(d, 5);

    std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(SceneUtils::IsPointInPoly({2, 2}, square));
    EXPECT_FALSE(SceneUtils::IsPointInPoly({5, 2}, square));
    EXPECT_FALSE(SceneUtils::IsPointInPoly({-1, 2}, square));
    EXPECT_EQ(SceneUtils::IsPointOnLine({1, 1}, {0, 0}, {2, 2}), 0);
    // Only the sign tells the side, so the product of two points on opposite sides must be
    // negative.
    EXPECT_LT(
        SceneUtils::IsPointOnLine({0, 1}, {0, 0}, {2, 2}) * SceneUtils::IsPointOnLine({1, 0}, {0, 0}, {2, 2}),
        0);
    EXPECT_EQ(SceneUtils::CalcLineIntersection({0, 0}, {1, 1}, {0, 2}, {2, 0}), Vector2(1, 1));
    // Both lines run along (1, 1), so there is no crossing and the result is empty.
    EXPECT_FALSE(SceneUtils::CalcLineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}));
}

TEST(SceneUtilsMath, PolygonSimplificationDropsFlatPointsAndRetestsTheSamePoint) {
    std::vector<Vector2> result;
    // Two points in a row on the bottom edge: both go, the second found by testing (0, 0) again.
    SceneUtils::OptimizePolygon({{0, 0}, {1, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, result, 0.01f);
    EXPECT_EQ(result, (std::vector<Vector2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    // A flat first point ends the walk where it was removed; the rest follow from there in ring order.
    SceneUtils::OptimizePolygon({{2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, result, 0.01f);
    EXPECT_EQ(result, (std::vector<Vector2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    // Two points have no corner to test, so both stay even at the larger tolerance.
    SceneUtils::OptimizePolygon({{0, 0}, {1, 1}}, result, 1);
    EXPECT_EQ(result.size(), 2u);
}

TEST_F(SceneUtilsTest, LookupsAndReparenting) {
    Node* root = Node::Create("root");
    Node* a = Node::Create("a", root);
    Node* deep = Node::Create("target", Node::Create("x", a));
    Node* direct = Node::Create("target", root);
    EXPECT_EQ(SceneUtils::FindNodeByName(root, "a"), a);
    // This lookup stops at direct children, and "x" is one level further down.
    EXPECT_EQ(SceneUtils::FindNodeByName(root, "x"), nullptr);
    EXPECT_EQ(SceneUtils::FindNodeByNameInAllChildren(root, "target"), direct) << "direct children first";
    EXPECT_EQ(SceneUtils::FindNodeByNameInAllChildren(a, "target"), deep);
    EXPECT_EQ(SceneUtils::FindNodeByNameInAllChildren(nullptr, "a"), nullptr);

    Node* loose = Node::Create("loose");
    // Values unlike the defaults show that AddChild resets the local pose instead of keeping the
    // world one.
    loose->SetPosition({5, 5, 5});
    loose->SetLocalScale({2, 2, 2});
    root->SetLayer(5);
    EXPECT_EQ(SceneUtils::AddChild(root, loose, true), loose);
    EXPECT_EQ(loose->Parent(), root);
    EXPECT_EQ(loose->Layer(), 5);
    EXPECT_EQ(loose->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(loose->LocalScale(), Vector3::One());
}

TEST_F(SceneUtilsTest, SubtreeBoundsMergeActiveChildrenInWorldSpace) {
    Node* root = Node::Create("root");
    root->SetPosition({10, 0, 0});
    Node* mesh = Node::Create("mesh", root);
    mesh->SetLocalPosition({0, 2, 0});
    mesh->SetLocalScale({2, 2, 2});
    mesh->AddComponent<platform::MeshCollider>()->SetMesh({{-1, -1, -1}, {1, 1, 1}, {1, -1, 1}}, {0, 1, 2});
    Node* hidden = Node::Create("hidden", root);
    hidden->SetLocalPosition({-100, 0, 0});
    hidden->SetActive(false);

    // The mesh centre is at (10, 2, 0) and its unit half size doubles to 2. The hidden child, at x
    // = -90, would stretch the box if it counted.
    platform::Bounds box = SceneUtils::CalcNodeBoundsInWorld(*root);
    EXPECT_EQ(box.Min(), Vector3(8, 0, -2)) << "the root's empty box sits at its own position, inside";
    EXPECT_EQ(box.Max(), Vector3(12, 4, 2));
    // An inactive root gives a zero box at the origin, not at its own position.
    platform::Bounds off = SceneUtils::CalcNodeBoundsInWorld(*hidden);
    EXPECT_EQ(off.Center, Vector3::Zero());
    EXPECT_EQ(off.Extents, Vector3::Zero());
}

TEST_F(SceneUtilsTest, DrawnMeshesGiveBoundsAndTakeLayersAndShaders) {
    Node* root = Node::Create("root");
    Node* body = Node::Create("body", root);
    body->SetLocalPosition({0, 1, 0});
    body->AddComponent<platform::MeshFilter>()->SetMesh(platform::MeshLibrary::Box({2, 2, 2}));
    body->AddComponent<platform::MeshRenderer>();
    Node* plain = Node::Create("plain", root);
    Node* hat = Node::Create("hat", body);
    hat->AddComponent<platform::MeshRenderer>();
    // Inactive nodes are still reached by the layer and shader calls below, unlike by the bounds.
    hat->SetActive(false);

    platform::Bounds box = SceneUtils::CalcNodeBoundsInWorld(*root);
    EXPECT_EQ(box.Min(), Vector3(-1, 0, -1));
    EXPECT_EQ(box.Max(), Vector3(1, 2, 1));

    SceneUtils::SetAllRenderersLayer(root, "UI");
    EXPECT_EQ(body->Layer(), platform::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(hat->Layer(), platform::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(plain->Layer(), 0) << "a node without a renderer keeps its layer";
    EXPECT_EQ(root->Layer(), 0);

    std::optional<platform::Shader> unlit = platform::Shader::Find("Unlit/Transparent");
    ASSERT_TRUE(unlit);
    EXPECT_FALSE(platform::Shader::Find("Legacy/Nothing"));
    SceneUtils::SetShader(root, *unlit);
    for (Node* node : {body, hat}) {
        platform::Material& material = node->GetComponent<platform::MeshRenderer>()->GetMaterial();
        EXPECT_FALSE(material.Lit);
        EXPECT_TRUE(material.Transparent);
    }
}

TEST_F(SceneUtilsTest, MeshCollidersMergeIntoOneOnTheTarget) {
    Node* target = Node::Create("target");
    // The offset tells the spaces apart: the part's vertex (1, 0, 0) is (1, 0, 3) relative to the
    // target but (2, 0, 3) in the world.
    target->SetPosition({1, 0, 0});
    Node* part = Node::Create("part", target);
    part->SetLocalPosition({0, 0, 3});
    part->AddComponent<platform::MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    target->AddComponent<platform::MeshCollider>()->SetMesh({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {0, 1, 2});
    platform::MeshCollider* merged = SceneUtils::CombineMeshCollidersToTarget(*target, true);
    ASSERT_EQ(merged->Vertices().size(), 6u);
    // Each source numbers its vertices from 0, so the second one's indices are shifted by the 3
    // vertices before it.
    EXPECT_EQ(merged->Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(std::find(merged->Vertices().begin(), merged->Vertices().end(), Vector3(1, 0, 3)) !=
                merged->Vertices().end());
    // The source colliders are looked for after a frame, so that a deferred removal has happened.
    platform::Engine::RunFrame(0);
    EXPECT_EQ(part->GetComponent<platform::MeshCollider>(), nullptr);
    EXPECT_EQ(target->GetComponent<platform::MeshCollider>(), merged);
}
