/*
 * Exercises rendering from scene to pixels: tests build a small scene, run an engine frame, read
 * the window back as a picture and compare pixels with the colours expected where the camera
 * projects known points. UI tests add an overlay canvas to the same fixture, while the view
 * volume, batching, mesh library and headless tests work without a window and check results
 * directly. The scene, window, render settings and resource folder are global state, so the order
 * of set-up and clean-up matters throughout.
 */
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBatching.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/ViewVolume.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <tuple>
#include <string>

using namespace platform;

namespace {

// The pixel offsets in the tests count from this window's centre at (135, 240), and the limits in
// the view volume test rest on its 270:480 aspect.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
// Half green lies far more than Near's tolerance from the colours the tests draw, so a pixel that
// is not Near it counts as covered.
const Color kBackground{0, 0.5f, 0, 1};

struct Rgb {
    int R, G, B;
};

// A pixel by screen coordinates (origin bottom-left, as the camera counts).
Rgb At(const Picture& picture, float x, float y) {
    // The picture stores its top row first, so y is flipped: at a height of 480, y = 0 reads row
    // 479 and y = 479.5 reads row 0. Nothing is clamped, so the point must lie inside the picture.
    int column = static_cast<int>(x), row = picture.Height - 1 - static_cast<int>(y);
    const std::uint8_t* p = &picture.Pixels[(static_cast<std::size_t>(row) * picture.Width + column) * 4];
    return {p[0], p[1], p[2]};
}

// The tolerance is in byte levels and applies to each channel separately. For an expected 0.2,
// which is level 51, the default of 12 accepts 39 to 63.
bool Near(Rgb pixel, Color expected, int tolerance = 12) {
    return std::abs(pixel.R - Color::ToByte(expected.r)) <= tolerance &&
           std::abs(pixel.G - Color::ToByte(expected.g)) <= tolerance &&
           std::abs(pixel.B - Color::ToByte(expected.b)) <= tolerance;
}

std::string Describe(Rgb pixel) {
    return "(" + std::to_string(pixel.R) + ", " + std::to_string(pixel.G) + ", " + std::to_string(pixel.B) +
           ")";
}

// Without lighting a pixel shows the material's own colour, so a test can predict it without a
// light in the scene. Fog still applies. Each call makes a new material, so two calls with one
// colour give separate objects that can be changed apart.
std::shared_ptr<Material> Unlit(Color color) {
    auto material = std::make_shared<Material>();
    material->Color = color;
    material->Lit = false;
    return material;
}

// The material is shared, not copied: nodes given the same pointer all follow a later change to
// it. The returned pointer does not own the node, which belongs to the scene.
Node* AddMesh(const std::string& name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
              Vector3 position) {
    Node* node = Node::Create(name);
    node->SetPosition(position);
    node->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    node->AddComponent<MeshRenderer>()->SharedMaterial = std::move(material);
    return node;
}

void WritePng(const std::filesystem::path& file, const Picture& picture) {
    const std::vector<std::uint8_t> png = picture.EncodePng();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a sprite is loaded from it. The folder must exist already, as a failed open goes unreported
    // here.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Columns of a row that differ from the background.
int CoveredColumns(const Picture& picture, float y) {
    // Counts pixels rather than measuring from the first to the last, so a gap inside a shape
    // lowers the result.
    int covered = 0;
    for (int x = 0; x < picture.Width; ++x)
        if (!Near(At(picture, static_cast<float>(x), y), kBackground)) ++covered;
    return covered;
}

// A window for each test; the scene starts with a camera at (0, 0, -10) looking along +z.
class RenderTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        // The skip returns from this function only, so a derived SetUp has to ask IsSkipped()
        // itself. GoogleTest still calls TearDown afterwards, which must therefore cope with a
        // window that was not opened.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run -a)";
        WorldTest::SetUp();
        Device::Reset();
        RenderSettings::Reset();
        RenderOptions options;
        options.Width = kWidth;
        options.Height = kHeight;
        std::string error;
        ASSERT_TRUE(RenderSystem::Open(options, error)) << error;
        // The tests mix pixel offsets with points projected by the camera, and the two agree only
        // if the device reports the size that was asked for.
        ASSERT_EQ(Device::ScreenWidth(), kWidth);
        Node* cameraNode = Node::Create("MainCamera");
        cameraNode->SetTag("MainCamera");
        cameraNode->SetPosition(Vector3(0, 0, -10));
        camera_ = cameraNode->AddComponent<Camera>();
        camera_->BackgroundColor = kBackground;
    }
    // The base fixture cleans up while the window is still open; closing the window comes after
    // it, and the settings are reset last.
    void TearDown() override {
        WorldTest::TearDown();
        RenderSystem::Close();
        RenderSettings::Reset();
    }
    // Runs a whole engine frame, not just a redraw, so input, destruction and particles move on
    // with each call. A capture that fails marks the test as failed and yields an empty picture.
    Picture Frame() {
        Engine::RunFrame(0);
        std::optional<Picture> picture = RenderSystem::Capture();
        EXPECT_TRUE(picture);
        return picture ? *picture : Picture{};
    }
    Camera* camera_ = nullptr;
};

TEST_F(RenderTest, ObjectsAppearWhereTheCameraPutsThem) {
    AddMesh("Red", MeshLibrary::Box(), Unlit(Color::Red()), Vector3(2, 3, 0));
    AddMesh("Blue", MeshLibrary::Sphere(), Unlit(Color::Blue()), Vector3(-2, -3, 5));
    Picture picture = Frame();
    ASSERT_EQ(picture.Width, kWidth);
    ASSERT_EQ(picture.Height, kHeight);
    Vector3 red = camera_->WorldToScreenPoint(Vector3(2, 3, 0));
    Vector3 blue = camera_->WorldToScreenPoint(Vector3(-2, -3, 5));
    EXPECT_GT(red.x, kWidth / 2.0f);   // right of the centre, as +x is right
    EXPECT_GT(red.y, kHeight / 2.0f);  // above it, as +y is up
    // For a projected point, z is the distance ahead of the camera: from -10 to 0 is 10.
    EXPECT_FLOAT_EQ(red.z, 10);
    EXPECT_TRUE(Near(At(picture, red.x, red.y), Color::Red())) << Describe(At(picture, red.x, red.y));
    EXPECT_TRUE(Near(At(picture, blue.x, blue.y), Color::Blue())) << Describe(At(picture, blue.x, blue.y));
    // Just beside the box's projected right edge the background shows again.
    Vector3 edge = camera_->WorldToScreenPoint(Vector3(2.5f, 3, -0.5f));
    // The box reaches half a unit from its centre, so its near right edge is at x = 2.5, z = -0.5.
    // It lands near column 244, and probing three pixels to either side keeps clear of rounding at
    // the edge itself.
    EXPECT_TRUE(Near(At(picture, edge.x + 3, edge.y), kBackground))
        << Describe(At(picture, edge.x + 3, edge.y));
    EXPECT_TRUE(Near(At(picture, edge.x - 3, edge.y), Color::Red()))
        << Describe(At(picture, edge.x - 3, edge.y));
    // The ray back through the pixel passes through the object's centre.
    Vector3 origin, direction;
    camera_->ScreenPointToRay(Vector2(red.x, red.y), origin, direction);
    // The dot product is the distance along the ray to the point nearest the box's centre. That
    // holds only for a direction of length one, so this also checks that the ray's direction is
    // normalised.
    Vector3 closest = origin + direction * Vector3::Dot(Vector3(2, 3, 0) - origin, direction);
    EXPECT_LT((closest - Vector3(2, 3, 0)).Magnitude(), 1e-3f);
}

TEST_F(RenderTest, LightFacesAreBrighterThanShadedOnes) {
    Node* light = Node::Create("Light");
    light->SetForward(Vector3(0, 0, 1));  // shining away from the camera onto the faces it sees
    light->AddComponent<Light>();
    RenderSettings::AmbientLight = Color(0.2f, 0.2f, 0.2f, 1);
    auto lit = std::make_shared<Material>();
    AddMesh("Box", MeshLibrary::Box(), lit, Vector3(0, 0, 0));
    Picture picture = Frame();
    Rgb front = At(picture, kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_GT(front.R, 200) << Describe(front);
    light->SetForward(Vector3(0, 0, -1));  // now from behind: the front face gets ambient only
    // The light turned between two frames with nothing else changed, so this picture also shows
    // that the light's direction is read anew for each frame.
    picture = Frame();
    Rgb shaded = At(picture, kWidth / 2.0f, kHeight / 2.0f);
    // The material keeps its default colour, white, so ambient light of 0.2 alone gives level 51
    // in each channel.
    EXPECT_TRUE(Near(shaded, Color(0.2f, 0.2f, 0.2f))) << Describe(shaded);
}

TEST_F(RenderTest, FogColoursFarSurfacesAndFollowsChanges) {
    AddMesh("Near", MeshLibrary::Quad(2, 2), Unlit(Color::White()), Vector3(-1.5f, 0, -5));
    // Its nearest corner stands before the fog's end, so it is drawn (past the end it would be culled).
    AddMesh("Far", MeshLibrary::Quad(100, 100), Unlit(Color::White()), Vector3(0, 0, 100));
    RenderSettings::Fog = true;
    RenderSettings::FogColor = Color::Magenta();
    // The near quad is 5 ahead of the camera, before the fog begins, and keeps its white. The far
    // one is 110 ahead, beyond the fog's end, so it shows the fog colour alone.
    RenderSettings::FogStartDistance = 10;
    RenderSettings::FogEndDistance = 100;
    Vector3 nearPoint = camera_->WorldToScreenPoint(Vector3(-1.5f, 0, -5));
    // A point up and to the right of the centre, where the near quad does not cover the far one.
    Vector3 farPoint = camera_->WorldToScreenPoint(Vector3(20, 20, 100));
    Picture picture = Frame();
    EXPECT_TRUE(Near(At(picture, nearPoint.x, nearPoint.y), Color::White()))
        << Describe(At(picture, nearPoint.x, nearPoint.y));
    EXPECT_TRUE(Near(At(picture, farPoint.x, farPoint.y), Color::Magenta()))
        << Describe(At(picture, farPoint.x, farPoint.y));
    // Only the fog changes here, not the materials, so the new colour must reach the shader even
    // though the draws are otherwise the same as in the last frame.
    RenderSettings::FogColor = Color::Yellow();
    picture = Frame();
    EXPECT_TRUE(Near(At(picture, farPoint.x, farPoint.y), Color::Yellow()))
        << Describe(At(picture, farPoint.x, farPoint.y));
    RenderSettings::Fog = false;
    picture = Frame();
    EXPECT_TRUE(Near(At(picture, farPoint.x, farPoint.y), Color::White()))
        << Describe(At(picture, farPoint.x, farPoint.y));
}

TEST_F(RenderTest, BlendShapeWeightWidensTheSilhouette) {
    Node* body = Node::Create("Body");
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->MeshName = "Capsule";
    // With Widen at 1 the expected width is thin × (1 + weight / 100): double at weight 100, one
    // and a half times at 50.
    skin->Widen = 1;
    skin->SharedMaterial = Unlit(Color::White());
    float row = kHeight / 2.0f;
    int thin = CoveredColumns(Frame(), row);
    skin->SetBlendShapeWeight(0, 100);
    int wide = CoveredColumns(Frame(), row);
    skin->SetBlendShapeWeight(0, 50);
    int half = CoveredColumns(Frame(), row);
    // The weights deform the shared mesh as it is drawn: it is neither copied nor changed.
    const Mesh* mesh = skin->SharedMesh();
    // Read before the next weight change, so that a rewrite of the shared mesh during that frame
    // would show as a different version.
    std::uint64_t version = mesh->Version();
    skin->SetBlendShapeWeight(0, 25);
    Frame();
    EXPECT_EQ(skin->DrawMesh(), mesh);
    EXPECT_EQ(mesh->Version(), version);
    // Guards the two checks below: if nothing were drawn, all three counts would be 0 and both
    // ratios would hold.
    EXPECT_GT(thin, 10);
    EXPECT_NEAR(wide, thin * 2, 4);
    EXPECT_NEAR(half, thin * 1.5, 4);
}

// Draws are grouped by shader and material and only changed uniforms are sent: colours must still follow
// each material, also when a material changes between frames or shaders alternate along the row.
TEST_F(RenderTest, EveryDrawShowsItsOwnMaterialAfterSortingAndChanges) {
    auto red = Unlit(Color::Red()), blue = Unlit(Color::Blue());
    auto cut = Unlit(Color::Yellow());
    // Setting _CutY makes this material differ from its neighbours in more than colour, while the
    // value 1 still leaves the quad's centre visible, where the test looks.
    cut->SetFloat("_CutY", 1);
    // The outermost quads are centred about 10 pixels inside the window's edges, so positions much
    // beyond 3 would project outside the picture.
    const float xs[] = {-3, -1.5f, 0, 1.5f, 3};
    const std::shared_ptr<Material> materials[] = {red, blue, cut, red, blue};
    for (int i = 0; i < 5; ++i)
        AddMesh("Quad", MeshLibrary::Quad(1, 1), materials[i], Vector3(xs[i], 0, 0));
    auto expect = [&](const Picture& picture, const Color (&colors)[5]) {
        for (int i = 0; i < 5; ++i) {
            Vector3 point = camera_->WorldToScreenPoint(Vector3(xs[i], 0, 0));
            EXPECT_TRUE(Near(At(picture, point.x, point.y), colors[i]))
                << i << ": " << Describe(At(picture, point.x, point.y));
        }
    };
    expect(Frame(), {Color::Red(), Color::Blue(), Color::Yellow(), Color::Red(), Color::Blue()});
    // The first and fourth quads share this material, so one assignment has to recolour both.
    red->Color = Color::White();
    cut->Color = Color::Green();
    expect(Frame(), {Color::White(), Color::Blue(), Color::Green(), Color::White(), Color::Blue()});
    // Blue now has the colour red started with, and red is white: a colour kept from an earlier
    // frame would show up as a wrong pixel.
    blue->Color = Color::Red();
    expect(Frame(), {Color::White(), Color::Red(), Color::Green(), Color::White(), Color::Red()});
}

TEST_F(RenderTest, ACrowdOfOneMeshIsOneDrawCallThatFollowsItsMembers) {
    // Six quads in their own colours (copies of one material) and one textured quad of the same mesh.
    auto quad = MeshLibrary::Quad(1, 1);
    const Color colors[] = {Color::Red(), Color::Blue(), Color::Yellow(), Color::White(), Color::Red(),
                            Color::Blue()};
    std::vector<Node*> crowd;
    std::vector<Vector3> places;
    auto shared = Unlit(Color::White());
    for (int i = 0; i < 6; ++i) {
        // The quads are 1 wide and 1.2 apart, from -3 to 3, so they do not touch and the
        // background shows where one of them is missing.
        places.push_back(Vector3(-3 + 1.2f * static_cast<float>(i), 2, 0));
        Node* node = AddMesh("Spectator", quad, shared, places.back());
        // GetMaterial gives this renderer a copy of its own. Setting the colour on the shared
        // material instead would recolour all six.
        node->GetComponent<MeshRenderer>()->GetMaterial().Color = colors[i];
        crowd.push_back(node);
    }
    auto textured = Unlit(Color::White());
    // The texture is what keeps this quad out of the crowd's call, as its mesh is the same.
    textured->MainTexture = std::make_shared<Texture>(2, 2);
    AddMesh("Sign", quad, textured, Vector3(0, -3, 0));
    // The member with the index skipped must show the background instead of its colour; -1 matches
    // no member, so all six are expected.
    auto expectCrowd = [&](const Picture& picture, int skipped) {
        for (int i = 0; i < 6; ++i) {
            Vector3 point = camera_->WorldToScreenPoint(places[i]);
            Color expected = i == skipped ? kBackground : colors[i];
            EXPECT_TRUE(Near(At(picture, point.x, point.y), expected))
                << i << ": " << Describe(At(picture, point.x, point.y));
        }
    };
    expectCrowd(Frame(), -1);
    // The statistics belong to the latest frame, so they are read before another one runs.
    GlRenderer::Stats stats = RenderSystem::LastFrameStats();
    EXPECT_EQ(stats.MeshDrawCalls, 2u) << "the crowd in one call, the textured quad in its own";
    EXPECT_EQ(stats.MeshInstances, 7u);

    // A member that moves is drawn where it went; one disabled or destroyed leaves the call.
    crowd[2]->SetPosition(Vector3(0, 0, 0));
    Picture moved = Frame();
    // Here left is the spot the quad has gone from, not a direction. Its new place at the origin
    // is clear of the crowd's row at y = 2 and of the sign at y = -3, so nothing else can colour
    // either probe.
    Vector3 left = camera_->WorldToScreenPoint(places[2]), now = camera_->WorldToScreenPoint(Vector3::Zero());
    EXPECT_TRUE(Near(At(moved, now.x, now.y), Color::Yellow())) << Describe(At(moved, now.x, now.y));
    EXPECT_TRUE(Near(At(moved, left.x, left.y), kBackground)) << Describe(At(moved, left.x, left.y));
    crowd[2]->SetPosition(places[2]);
    crowd[1]->GetComponent<MeshRenderer>()->SetEnabled(false);
    expectCrowd(Frame(), 1);
    // Five members and the sign remain.
    EXPECT_EQ(RenderSystem::LastFrameStats().MeshInstances, 6u);
    crowd[1]->GetComponent<MeshRenderer>()->SetEnabled(true);
    SceneManager::Destroy(crowd[4]);
    // One more frame runs before the picture is taken, so the test does not require a destroyed
    // member to be gone from the very next frame.
    Engine::RunFrame(0);
    expectCrowd(Frame(), 4);
    stats = RenderSystem::LastFrameStats();
    EXPECT_EQ(stats.MeshDrawCalls, 2u);
    // The disabled member is back and the destroyed one is gone: five in the crowd and the sign.
    EXPECT_EQ(stats.MeshInstances, 6u);

    // A member whose material stops being lit like the others' is drawn on its own.
    crowd[0]->GetComponent<MeshRenderer>()->GetMaterial().Lit = true;
    Frame();
    // The calls are the four members that are still unlit, the lit one, and the textured sign.
    EXPECT_EQ(RenderSystem::LastFrameStats().MeshDrawCalls, 3u);
}

TEST_F(RenderTest, ASmallRoundShapeIsDrawnCoarserAndLooksTheSame) {
    Node* light = Node::Create("Light");
    light->SetForward(Vector3(0.3f, -0.5f, 1));
    light->AddComponent<Light>();
    auto material = std::make_shared<Material>();
    material->Color = Color(1, 0.6f, 0.3f);
    std::shared_ptr<const Mesh> sphere = MeshLibrary::Named("Sphere");
    // Asserted because the coarser mesh is dereferenced below.
    ASSERT_TRUE(sphere->Coarser);
    Node* node = AddMesh("Ball", sphere, material, Vector3(0, 0, 15));  // about 8 pixels across
    Picture coarse = Frame();
    // The ball is the only mesh in the scene, so the frame's triangle count tells which version
    // was drawn.
    EXPECT_EQ(RenderSystem::LastFrameStats().MeshTriangles, sphere->Coarser->TriangleCount());
    // The same sphere without a coarser version (a copy keeps none) is drawn in full.
    node->GetComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>(*sphere));
    Picture full = Frame();
    EXPECT_EQ(RenderSystem::LastFrameStats().MeshTriangles, sphere->TriangleCount());
    // The coarse outline lies inside the full one by a fraction of a pixel: a few rim pixels change, and the
    // shading of the rest barely.
    int covered = 0, rim = 0, shaded = 0, shading = 0;
    // Compares the two pictures pixel by pixel. Covered counts the full ball's pixels, rim those
    // covered in only one picture, and shading sums the channel differences over the pixels
    // covered in both.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb a = At(coarse, static_cast<float>(x), static_cast<float>(y)),
                b = At(full, static_cast<float>(x), static_cast<float>(y));
            bool inA = !Near(a, kBackground), inB = !Near(b, kBackground);
            covered += inB;
            rim += inA != inB;
            if (inA && inB) {
                ++shaded;
                shading += std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
            }
        }
    // Without this, two empty pictures would pass the limits below.
    EXPECT_GT(covered, 100);
    // The rim may be at most a twentieth of the ball: with 200 pixels covered, up to 10 may
    // differ.
    EXPECT_LE(rim * 20, covered) << rim << " of " << covered << " pixels";
    EXPECT_LE(shading, shaded * 3 * 4) << "at most 4 levels a channel on average";
    // Near the camera the full mesh is drawn.
    node->GetComponent<MeshFilter>()->SetMesh(sphere);
    node->SetPosition(Vector3(0, 0, 0));
    Frame();
    EXPECT_EQ(RenderSystem::LastFrameStats().MeshTriangles, sphere->TriangleCount());
}

TEST_F(RenderTest, SkinnedMeshRidesOnItsRootBone) {
    // The mesh hangs under a switch node elsewhere in the tree; the bone decides where it is drawn.
    Node* bone = Node::Create("Hand");
    bone->SetPosition(Vector3(2, 0, 0));
    Node* slot = Node::Create("Slot");
    slot->SetPosition(Vector3(-3, -3, 0));
    Node* sleeve = Node::Create("Sleeve");
    sleeve->SetParent(slot, false);
    // Without a bone the sleeve stands at (-3, -3, 0) + (0, 1, 0) = (-3, -2, 0). With the bone at
    // (2, 0, 0) the same local offset is taken from the bone, which puts it at (2, 1, 0).
    sleeve->SetLocalPosition(Vector3(0, 1, 0));
    auto* skin = sleeve->AddComponent<SkinnedMeshRenderer>();
    skin->MeshName = "Sphere";
    skin->SharedMaterial = Unlit(Color::Red());
    skin->RootBone = bone;
    // Runs a new frame for each probe, so a probe shows the bone, the parent and the switches as
    // they are at that moment.
    auto pixelAt = [&](Vector3 world) {
        Vector3 screen = camera_->WorldToScreenPoint(world);
        return At(Frame(), screen.x, screen.y);
    };
    EXPECT_TRUE(Near(pixelAt(Vector3(2, 1, 0)), Color::Red())) << Describe(pixelAt(Vector3(2, 1, 0)));
    bone->SetPosition(Vector3(-2, 0, 0));
    EXPECT_TRUE(Near(pixelAt(Vector3(-2, 1, 0)), Color::Red()));
    EXPECT_FALSE(Near(pixelAt(Vector3(2, 1, 0)), Color::Red()));
    skin->RootBone = nullptr;
    EXPECT_TRUE(Near(pixelAt(Vector3(-3, -2, 0)), Color::Red())) << "without a bone it stays on its node";
    slot->SetActive(false);
    EXPECT_TRUE(Near(pixelAt(Vector3(-3, -2, 0)), kBackground)) << "the switch node still hides it";
}

TEST_F(RenderTest, CutPropertyHidesTheTopOfTheMesh) {
    Node* heart = AddMesh("Heart", MeshLibrary::Box(Vector3(2, 2, 2)), Unlit(Color::Red()), Vector3::Zero());
    auto* renderer = heart->GetComponent<MeshRenderer>();
    renderer->GetMaterial().SetFloat("_CutY", 0.5f);
    // Both probes lie on the front face at z = -1. Projected from the box's middle plane, they
    // would land on slightly different pixels because of perspective.
    Vector3 upper = camera_->WorldToScreenPoint(Vector3(0, 0.6f, -1));
    Vector3 lower = camera_->WorldToScreenPoint(Vector3(0, -0.6f, -1));
    Picture picture = Frame();
    EXPECT_TRUE(Near(At(picture, lower.x, lower.y), Color::Red()));
    EXPECT_FALSE(Near(At(picture, upper.x, upper.y), Color::Red()));
    // The same pixel turns red again, which shows that the cut hid it and not a wrong probe
    // position.
    renderer->GetMaterial().SetFloat("_CutY", 1);
    EXPECT_TRUE(Near(At(Frame(), upper.x, upper.y), Color::Red()));
}

TEST_F(RenderTest, ParticlesDrawOverTheSceneAndDestroyThemselves) {
    Node* effect = Node::Create("Effect");
    auto* particles = effect->AddComponent<ParticleSystem>();
    // With no speed and with equal sizes and colours at both ends of a particle's life, a particle
    // stays put and looks the same, so the centre pixel can be predicted.
    particles->StartSpeed = 0;
    particles->StartSize = 2;
    particles->EndSize = 2;
    particles->StartColor = particles->EndColor = Color::Yellow();
    particles->StartLifetime = 0.5f;
    particles->Duration = 0.2f;
    particles->StopAction = ParticleSystem::StopActionKind::Destroy;
    // The handle reads as null once the node is destroyed, whereas the plain pointer would be left
    // dangling and could not be tested.
    Handle<Node> handle(effect);
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2.0f, kHeight / 2.0f), Color::Yellow(), 40));
    // Emission lasts 0.2 and a particle lives 0.5, so the last one may end only at 0.7. The loop
    // has to run past that before the node can be expected to go.
    for (int i = 0; i < 40; ++i)
        Engine::RunFrame(0);
    EXPECT_FALSE(handle.Get());
}

// An overlay canvas of the window's size with one element.
class RenderUiTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The base SetUp returns here even when it skipped, and without a window and world there
        // is nothing to put a canvas in.
        if (IsSkipped()) return;
        Node* canvasNode = Node::Create("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvas_ = canvasNode->AddComponent<Canvas>();
        // With the reference resolution equal to the window, one canvas unit is one pixel, so the
        // tests can use element sizes and offsets directly as pixel offsets.
        canvas_->ReferenceResolution = Vector2(kWidth, kHeight);
    }
    // An element of size × size centred on the canvas.
    template <class T>
    T* Element(const std::string& name, float width, float height) {
        // Elements become children in the order they are created, and the graphic is added once
        // its rectangle has its size.
        Node* node = Node::Create(name, canvas_->GetNode());
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetSizeDelta(Vector2(width, height));
        return node->AddComponent<T>();
    }
    Canvas* canvas_ = nullptr;
};

TEST_F(RenderUiTest, FillAmountHalfCoversHalfTheRectangle) {
    struct Case {
        Image::FillMethodKind Method;
        Vector2 Filled;  // offsets from the centre, in pixels
        Vector2 Empty;
    };
    const Case cases[] = {
        {Image::FillMethodKind::Horizontal, {-40, 0}, {40, 0}},
        {Image::FillMethodKind::Vertical, {0, -40}, {0, 40}},
        // From the bottom, clockwise: the left half fills first.
        {Image::FillMethodKind::Radial360, {-40, 10}, {40, 10}},
    };
    auto* image = Element<Image>("Bar", 200, 200);
    image->Type = Image::ImageType::Filled;
    image->SetColor(Color::White());
    for (const Case& test : cases) {
        image->FillMethod = test.Method;
        image->SetFillAmount(0.5f);
        Picture picture = Frame();
        float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
        EXPECT_TRUE(Near(At(picture, cx + test.Filled.x, cy + test.Filled.y), Color::White()))
            << static_cast<int>(test.Method);
        EXPECT_TRUE(Near(At(picture, cx + test.Empty.x, cy + test.Empty.y), kBackground))
            << static_cast<int>(test.Method);
        // Half the rectangle's row (or column) is covered.
        int covered = 0;
        // The 199 samples run from -99 to 99 around the centre, so a half fill covers about 100 of
        // them. Counting them catches a wrong amount that the two single probes above would miss.
        for (int step = -99; step < 100; ++step) {
            // A vertical fill is sampled along a column, the others along a row. That row is 10
            // above the centre, away from the point where the edges of a radial fill meet.
            Vector2 point = test.Method == Image::FillMethodKind::Vertical ? Vector2(cx, cy + step)
                                                                           : Vector2(cx + step, cy + 10);
            if (Near(At(picture, point.x, point.y), Color::White())) ++covered;
        }
        EXPECT_NEAR(covered, 100, 3) << static_cast<int>(test.Method);
    }
}

// A cell larger than its masked viewport shows only inside the viewport; a mask's graphic can be hidden.
TEST_F(RenderUiTest, MaskCutsItsContentToItsRectangle) {
    auto* viewport = Element<Image>("Viewport", 100, 100);
    viewport->SetColor(Color::Blue());
    auto* mask = viewport->GetNode()->AddComponent<Mask>();
    Node* cell = Node::Create("Cell", viewport->GetNode());
    auto* cellRect = cell->AddComponent<RectTransform>();
    // The cell spans ±100 in x and, centred at 40, from 10 to 70 in y, while the viewport ends at
    // ±50 both ways. So (0, 40) is inside both, (0, 60) is above the viewport, (70, 40) is beside
    // it, and (0, -30) is viewport without cell.
    cellRect->SetSizeDelta(Vector2(200, 60));
    cellRect->SetAnchoredPosition(Vector2(0, 40));  // its top half sticks out of the viewport
    cell->AddComponent<Image>()->SetColor(Color::Red());
    float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    Picture picture = Frame();
    EXPECT_TRUE(Near(At(picture, cx, cy + 40), Color::Red())) << Describe(At(picture, cx, cy + 40));
    EXPECT_TRUE(Near(At(picture, cx, cy + 60), kBackground)) << Describe(At(picture, cx, cy + 60));
    EXPECT_TRUE(Near(At(picture, cx + 70, cy + 40), kBackground)) << Describe(At(picture, cx + 70, cy + 40));
    EXPECT_TRUE(Near(At(picture, cx, cy - 30), Color::Blue())) << Describe(At(picture, cx, cy - 30));
    // Hiding the mask's own graphic removes the blue, but the mask must go on showing its content.
    mask->ShowMaskGraphic = false;
    picture = Frame();
    EXPECT_TRUE(Near(At(picture, cx, cy - 30), kBackground)) << Describe(At(picture, cx, cy - 30));
    EXPECT_TRUE(Near(At(picture, cx, cy + 40), Color::Red()));
}

// The shop's set-up: a UI camera (drawn after the main one, seeing only the UI layer) shows a canvas in
// camera mode with a 3D model between a back panel and a front badge. The model draws over the panel and
// under the badge, without the scene's fog, and a press on it reaches its collider through the UI camera.
TEST_F(RenderTest, AModelInACameraCanvasDrawsBetweenItsElementsWithoutFogAndIsPicked) {
    constexpr int kUi = 5;
    // Clears just the UI layer's bit, so the main camera leaves the canvas and its model to the
    // other camera.
    camera_->CullingMask = ~(1u << kUi);
    Node* uiCameraNode = Node::Create("UiCamera");
    uiCameraNode->SetPosition(Vector3(500, 0, 0));
    auto* uiCamera = uiCameraNode->AddComponent<Camera>();
    uiCamera->Depth = 1;
    // Clearing only depth keeps the main camera's picture in place and stops its depth values from
    // hiding what is drawn over it.
    uiCamera->ClearFlags = Camera::CameraClearFlags::Depth;
    uiCamera->CullingMask = 1u << kUi;
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->SetLayer(kUi);
    canvasNode->AddComponent<RectTransform>();
    auto* canvas = canvasNode->AddComponent<Canvas>();
    canvas->Mode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(uiCamera);
    canvas->ReferenceResolution = Vector2(kWidth, kHeight);
    auto element = [&](const std::string& name, Vector2 position, Vector2 size) {
        Node* node = Node::Create(name, canvasNode);
        node->SetLayer(kUi);
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return node;
    };
    element("Back", {0, 0}, {240, 240})->AddComponent<Image>()->SetColor(Color::Blue());
    Node* model = element("Model", {0, 0}, {100, 100});
    // The box is one unit wide, so this scale makes it 100 canvas units, the same as its
    // rectangle; it covers ±50 around the centre.
    model->SetLocalScale(Vector3(100, 100, 100));
    model->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Box());
    model->AddComponent<MeshRenderer>()->SharedMaterial = Unlit(Color::Red());
    model->AddComponent<BoxCollider>();
    struct Presses : Component {
        int Count = 0;
        void OnMouseDown() override { ++Count; }
    };
    auto* presses = model->AddComponent<Presses>();
    element("Badge", {-40, 0}, {60, 60})->AddComponent<Image>()->SetColor(Color::Yellow());
    // This fog is complete one unit from the camera, so a model drawn with it would come out
    // magenta instead of red.
    RenderSettings::Fog = true;
    RenderSettings::FogColor = Color::Magenta();
    RenderSettings::FogStartDistance = 0;
    RenderSettings::FogEndDistance = 1;

    Picture picture = Frame();
    float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    // The badge covers x from -70 to -10, the model from -50 to 50 and the panel from -120 to 120.
    // At -40 all three overlap and the badge must win, at +40 the model lies over the panel, and
    // at +100 there is only the panel.
    EXPECT_TRUE(Near(At(picture, cx - 40, cy), Color::Yellow())) << Describe(At(picture, cx - 40, cy));
    EXPECT_TRUE(Near(At(picture, cx + 40, cy), Color::Red())) << Describe(At(picture, cx + 40, cy));
    EXPECT_TRUE(Near(At(picture, cx + 100, cy), Color::Blue())) << Describe(At(picture, cx + 100, cy));
    // Hidden from the UI camera, the model is not drawn at all (the main camera never shows it).
    uiCamera->CullingMask = 0;
    picture = Frame();
    EXPECT_TRUE(Near(At(picture, cx + 40, cy), Color::Blue())) << Describe(At(picture, cx + 40, cy));
    // The model has to be visible to this camera again for the press below to reach it.
    uiCamera->CullingMask = 1u << kUi;

    // Pointer events count y from the top, so the screen's y is flipped before it is fed in. The
    // event is handled in the frame that follows.
    Input::Feed(PointerEvent{PointerEvent::Kind::Press, cx + 40, kHeight - cy});
    Frame();
    EXPECT_EQ(presses->Count, 1);
    Input::Feed(PointerEvent{PointerEvent::Kind::Release, cx + 40, kHeight - cy});
    // The release comes first, so that this counts as a new press. It lands on the panel, 60
    // pixels beyond the model's edge, and must not reach the collider.
    Input::Feed(PointerEvent{PointerEvent::Kind::Press, cx + 110, kHeight - cy});
    Frame();
    EXPECT_EQ(presses->Count, 1);
}

// A 2 × 1 picture file (left red, right blue) as the sprite, in a resource folder of its own.
TEST_F(RenderUiTest, SpriteFromAFileIsTintedAndStretched) {
    testsupport::TempDir resources;
    std::filesystem::create_directories(resources / "UI");
    {
        // A BMP (what the picture decoder reads whatever the name), 24-bit rows from the bottom.
        const unsigned char file[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0,   0,   54, 0, 0,  0, 40, 0,
                                      0,   0,   2,  0, 0, 0, 1, 0, 0,   0,   1,  0, 24, 0, 0,  0,
                                      0,   0,   8,  0, 0, 0, 0, 0, 0,   0,   0,  0, 0,  0, 0,  0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 255, 255, 0,  0, 0,  0};
        std::ofstream(resources / "UI/Icon.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(file), sizeof file);
    }
    // The old folder is put back at the end and the cache cleared. Another test also loads UI/Icon
    // from a folder of its own and could otherwise be handed this picture.
    std::filesystem::path previous = Paths::ResourceFolder();
    Paths::SetResourceFolder(resources.Path());
    auto* image = Element<Image>("Icon", 100, 50);
    image->Sprite = "UI/Icon";
    image->SetColor(Color(1, 1, 1, 1));
    // The native size is the picture's size in pixels, so this also shows that the file was found
    // and decoded. The rectangle is then stretched to 100 × 50.
    ASSERT_TRUE(image->SetNativeSize());
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), Vector2(2, 1));
    image->GetRectTransform()->SetSizeDelta(Vector2(100, 50));
    Picture picture = Frame();
    float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    // Each source pixel is stretched over 50 screen pixels. At ±40 the probes are near the outer
    // ends, away from the middle where the two colours may blend.
    Rgb left = At(picture, cx - 40, cy), right = At(picture, cx + 40, cy);
    EXPECT_GT(left.R, 200) << Describe(left);
    EXPECT_LT(left.B, 60) << Describe(left);
    EXPECT_GT(right.B, 200) << Describe(right);
    Paths::SetResourceFolder(previous);
    Resources::ClearCache();
}

// A 40 × 40 sprite, red in its 10-pixel border and blue inside: sliced, the border keeps its width however
// wide the image is; simple, it stretches with the image.
TEST_F(RenderUiTest, SlicedSpriteKeepsItsBorderAtItsSize) {
    testsupport::TempDir resources;
    std::filesystem::create_directories(resources / "UI");
    // The bytes start at zero, so green needs no writing in the loop below. The inner blue square
    // runs from 10 to 29 both ways.
    Picture frame{40, 40, std::vector<std::uint8_t>(40 * 40 * 4)};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
            std::uint8_t* p = &frame.Pixels[(static_cast<std::size_t>(y) * 40 + x) * 4];
            p[0] = inside ? 0 : 255;
            p[2] = inside ? 255 : 0;
            p[3] = 255;
        }
    WritePng(resources / "UI/Frame.png", frame);
    std::filesystem::path previous = Paths::ResourceFolder();
    Paths::SetResourceFolder(resources.Path());
    auto* image = Element<Image>("Frame", 200, 100);
    image->Sprite = "UI/Frame";
    image->SetColor(Color::White());
    image->Border = Vector4(10, 10, 10, 10);
    const float cy = kHeight / 2.0f;
    struct Case {
        Image::ImageType Type;
        float Width;  // of the image
        float Inset;  // from its left edge
        bool Blue;
    };
    // At 15 pixels in, a sliced image is past its 10-pixel border and shows blue. Stretched over
    // 200, the same spot comes from source column 15 / 200 × 40 = 3, which is still red.
    const Case cases[] = {
        {Image::ImageType::Sliced, 200, 5, false},
        {Image::ImageType::Sliced, 200, 15, true},
        {Image::ImageType::Simple, 200, 15, false},  // stretched: 15 of 200 is still the border
        // Narrower than two borders: each border shrinks to half the width, so the middle is gone.
        {Image::ImageType::Sliced, 10, 2, false},
    };
    for (const Case& test : cases) {
        image->Type = test.Type;
        image->GetRectTransform()->SetSizeDelta(Vector2(test.Width, 100));
        Picture picture = Frame();
        float x = kWidth / 2.0f - test.Width / 2 + test.Inset;
        Rgb pixel = At(picture, x, cy);
        EXPECT_EQ(pixel.B > 200, test.Blue) << static_cast<int>(test.Type) << " " << test.Width << " "
                                            << test.Inset << " " << Describe(pixel);
        // The background has neither red nor blue, so it would pass for "not blue" above. This
        // makes sure that the image itself was drawn there.
        EXPECT_GT(pixel.R + pixel.B, 200) << Describe(pixel);
    }
    Paths::SetResourceFolder(previous);
    Resources::ClearCache();
}

TEST_F(RenderUiTest, OutlinedTextDrawsARimOfTheOutlineColour) {
    auto* text = Element<Text>("Label", 240, 80);
    text->FontSize = 48;
    text->Alignment = TextAnchor::MiddleCenter;
    text->SetColor(Color::White());
    text->SetText("LOVE");
    // Takes a new picture on each call, so it counts with the text's settings of that moment.
    auto count = [this](Color colour) {
        Picture picture = Frame();
        int found = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Near(At(picture, static_cast<float>(x), static_cast<float>(y)), colour, 40)) ++found;
        return found;
    };
    const Color rim{0.35f, 0.16f, 0.29f, 1};
    const int whitePlain = count(Color::White());
    // Soft letter edges mix white with half green, so their green stays at half or more. The rim
    // colour's green is 0.16, out of reach even with the tolerance of 40.
    EXPECT_EQ(count(rim), 0);
    text->OutlineWidth = 3;
    text->OutlineColor = rim;
    // Measured against the plain letters' own pixel count, so the check does not depend on how
    // large a particular font draws them.
    EXPECT_GT(count(rim), whitePlain / 2);
    // The letters themselves stay on top.
    EXPECT_GT(count(Color::White()), whitePlain * 3 / 4);
}

TEST_F(RenderUiTest, LatinAndCjkTextIsDrawnInsideItsRectangle) {
    // The font's own metrics drive layout: a narrow Latin letter is narrower than a wide one.
    EXPECT_LT(FontMetrics::Current().Advance('i', 20), FontMetrics::Current().Advance('W', 20));
    for (const char* content : {"Level 12", "关卡 12"}) {
        // Each string gets a scene and window built anew; otherwise the label from the first pass
        // would still add its pixels in the second.
        SceneManager::Shutdown();
        SetUp();
        auto* text = Element<Text>("Label", 200, 60);
        text->FontSize = 40;
        text->Alignment = TextAnchor::MiddleCenter;
        text->SetColor(Color::White());
        text->SetText(content);
        Picture picture = Frame();
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool changed = !Near(At(picture, static_cast<float>(x), static_cast<float>(y)), kBackground);
                // The 200 × 60 rectangle around the window's centre, as half extents. Pixels that
                // differ from the background are sorted by it, and none may lie outside.
                bool inRect = std::abs(x - kWidth / 2) <= 100 && std::abs(y - kHeight / 2) <= 30;
                (inRect ? inside : outside) += changed ? 1 : 0;
            }
        EXPECT_GT(inside, 300) << content;
        EXPECT_EQ(outside, 0) << content;
        // The next pass opens a window again in SetUp, so this one is closed first. After the last
        // pass TearDown closes once more, with no window open.
        RenderSystem::Close();
    }
}

// Atlases and pictures keep their pixels only on the GPU once uploaded; a window opened after the first
// closed must still draw them (glyphs and a sprite from a file), pixel for pixel.
TEST_F(RenderUiTest, PicturesAndGlyphsDrawTheSameInTheNextWindow) {
    testsupport::TempDir resources;
    std::filesystem::create_directories(resources / "UI");
    Picture icon{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255)};
    // A row is 16 pixels of 4 bytes, so i % 64 is the offset within the row and green runs 0, 16,
    // 32 up to 240 across the columns. The uneven pattern makes a shifted picture visible.
    for (std::size_t i = 0; i < icon.Pixels.size(); i += 4)
        icon.Pixels[i + 1] = std::uint8_t(i % 64 * 4);  // a pattern in green
    WritePng(resources / "UI/Icon.png", icon);
    std::filesystem::path previous = Paths::ResourceFolder();
    Paths::SetResourceFolder(resources.Path());
    // Builds both elements from scratch, because the scene from the first window is gone when this
    // runs for the second.
    auto draw = [this] {
        auto* image = Element<Image>("Icon", 64, 64);
        image->Sprite = "UI/Icon";
        image->SetColor(Color::White());
        image->GetRectTransform()->SetAnchoredPosition(Vector2(0, 80));
        auto* text = Element<Text>("Label", 240, 80);
        text->FontSize = 40;
        text->Alignment = TextAnchor::MiddleCenter;
        text->SetColor(Color::White());
        text->SetText("Love 关卡");
        return Frame();
    };
    const Picture first = draw();
    // Closes the window and opens another within one test. This test clears no resource cache in
    // between, so pictures still cached have to be drawable in the new window too.
    TearDown();
    SetUp();
    const Picture second = draw();
    ASSERT_EQ(first.Pixels.size(), second.Pixels.size());
    int drawn = 0, differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb a = At(first, float(x), float(y)), b = At(second, float(x), float(y));
            if (!Near(a, kBackground)) ++drawn;
            if (std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B) > 12) ++differing;
        }
    // The icon alone covers 64 × 64 pixels, so a higher count requires that some glyph pixels were
    // drawn as well.
    EXPECT_GT(drawn, 64 * 64);
    EXPECT_EQ(differing, 0);
    Paths::SetResourceFolder(previous);
    Resources::ClearCache();
}

// Atlas pages start short and grow as sprites arrive: what a page held before it grew still draws.
TEST_F(RenderUiTest, SpritesDrawRightWhileTheirAtlasGrows) {
    testsupport::TempDir resources;
    std::filesystem::create_directories(resources / "UI");
    constexpr int kSprites = 30;  // of 200 × 200: more than a whole page holds
    // Red rises and green falls by 6 levels per sprite, from (40, 250) to (214, 76). Neighbours
    // are within Near's tolerance of 12, but the sprites shown in turn on the right are four
    // apart, which is 24 levels.
    auto colour = [](int i) { return Color((40 + i * 6) / 255.0f, (250 - i * 6) / 255.0f, 0.5f, 1); };
    for (int i = 0; i < kSprites; ++i) {
        Picture square{200, 200, std::vector<std::uint8_t>(200 * 200 * 4)};
        for (std::size_t p = 0; p < square.Pixels.size(); p += 4) {
            square.Pixels[p] = Color::ToByte(colour(i).r);
            square.Pixels[p + 1] = Color::ToByte(colour(i).g);
            square.Pixels[p + 2] = Color::ToByte(colour(i).b);
            square.Pixels[p + 3] = 255;
        }
        WritePng(resources / ("UI/S" + std::to_string(i) + ".png"), square);
    }
    std::filesystem::path previous = Paths::ResourceFolder();
    Paths::SetResourceFolder(resources.Path());
    auto* first = Element<Image>("First", 60, 60);
    first->Sprite = "UI/S0";
    first->SetColor(Color::White());
    first->GetRectTransform()->SetAnchoredPosition(Vector2(-60, 0));
    auto* latest = Element<Image>("Latest", 60, 60);
    latest->SetColor(Color::White());
    latest->GetRectTransform()->SetAnchoredPosition(Vector2(60, 0));
    const float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    for (int i = 1; i < kSprites; i += 4) {
        // Looks up four sprites between pictures, so the atlas can grow from one frame to the
        // next. The bound cuts the last group short: it starts at 29 and holds only that sprite.
        for (int j = i; j < std::min(i + 4, kSprites); ++j)
            ASSERT_NE(Sprite::Find("UI/S" + std::to_string(j)), nullptr);
        latest->Sprite = "UI/S" + std::to_string(i);
        const Picture picture = Frame();
        // The first sprite's element is not touched in the loop, so its colour holds only if its
        // place in the atlas stays valid as others are added.
        EXPECT_TRUE(Near(At(picture, cx - 60, cy), colour(0))) << i << " " << Describe(At(picture, cx - 60, cy));
        EXPECT_TRUE(Near(At(picture, cx + 60, cy), colour(i))) << i << " " << Describe(At(picture, cx + 60, cy));
    }
    Paths::SetResourceFolder(previous);
    Resources::ClearCache();
}

// Spheres in view space (camera at the origin looking along +z, 60° high, aspect 270:480) against what the
// camera sees, its far plane cut to the fog's end.
TEST(ViewVolumeTest, KeepsWhatTheCameraCanSeeBeforeTheFogsEnd) {
    // Comes before the volume is built, as the camera's sideways reach follows from the screen's
    // aspect.
    Device::SetScreenSize(kWidth, kHeight);
    Node* node = Node::Create("Camera");
    auto* camera = node->AddComponent<Camera>();
    ViewVolume volume(*camera, 120);
    struct Case {
        const char* name;
        Vector3 centre;
        float radius;
        bool seen;
    };
    // tan 30° ≈ 0.577: at 10 in front the view reaches y ±5.77 and x ±3.25.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -5}, 1, false},
        {"around the camera", {0, 0, -0.5f}, 1, true},
        {"past the fog's end", {0, 0, 125}, 4, false},
        {"reaching back over the end", {0, 0, 125}, 6, true},
        {"above the top", {0, 7.5f, 10}, 1, false},
        {"touching the top", {0, 6.2f, 10}, 1, true},
        {"beside the right", {4.5f, 0, 10}, 1, false},
        {"beside the left, large", {-4.5f, 0, 10}, 2, true},
    };
    // What counts is the distance to the slanted side planes. At y = 7.5 the centre is 1.73 above
    // the edge, which is 1.73 × cos 30° ≈ 1.5 from the plane and out of reach for radius 1; at 6.2
    // it is about 0.37 and seen. At the far end, 125 - 4 = 121 stays past 120, while 125 - 6 = 119
    // comes back inside.
    for (const Case& c : cases)
        EXPECT_EQ(volume.SeesSphere(c.centre, c.radius), c.seen) << c.name;
    SceneManager::Shutdown();
    Device::Reset();
}

// Which draws share a call, on draws as the renderers make them (no window needed).
TEST(MeshBatchingTest, DrawsShareACallOnlyWithTheSameMeshShaderAndLook) {
    auto box = MeshLibrary::Box();
    auto sphere = MeshLibrary::Sphere();
    // Has the same geometry as the box and differs only by a blend shape with one entry per
    // vertex, so the last case below tests the shape alone.
    auto shaped = std::make_shared<Mesh>(*box);
    shaped->BlendShapes.push_back({"Grow", std::vector<Vector3>(box->Vertices.size()), {}});
    auto red = Unlit(Color::Red()), blue = Unlit(Color::Blue()), lit = Unlit(Color::Red());
    lit->Lit = true;
    auto litWhite = Unlit(Color::White());
    litWhite->Lit = true;
    auto textured = Unlit(Color::Red());
    textured->MainTexture = std::make_shared<Texture>(2, 2);
    auto cutHalf = Unlit(Color::Red()), cutHalfToo = Unlit(Color::Blue()), cutAll = Unlit(Color::Red());
    cutHalf->SetFloat("_CutY", 0.5f);
    cutHalfToo->SetFloat("_CutY", 0.5f);
    cutAll->SetFloat("_CutY", 1);
    // The draw refers to the mesh and material without owning them, so those passed in have to
    // outlive it; here the test's local pointers keep them. The nodes stay in the scene until the
    // shutdown at the end.
    auto draw = [](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
        Node* node = Node::Create("Draw");
        node->AddComponent<MeshFilter>()->SetMesh(mesh);
        auto* renderer = node->AddComponent<MeshRenderer>();
        renderer->SharedMaterial = material;
        MeshDraw out;
        EXPECT_TRUE(renderer->MakeDraw(Matrix4x4::Identity(), out));
        return out;
    };
    struct Case {
        const char* name;
        MeshDraw a, b;
        bool shares;
    };
    // Materials are compared by what they hold, not by identity: two with equal cuts share a call,
    // and a missing one counts as lit white. Colour does not separate draws, but lighting, a
    // texture or another cut does.
    const Case cases[] = {
        {"one material", draw(box, red), draw(box, red), true},
        {"colours apart", draw(box, red), draw(box, blue), true},
        {"no material and a lit white one", draw(box, nullptr), draw(box, litWhite), true},
        {"another mesh", draw(box, red), draw(sphere, red), false},
        {"lit and unlit", draw(box, red), draw(box, lit), false},
        {"a texture", draw(box, red), draw(box, textured), false},
        {"equal cuts", draw(box, cutHalf), draw(box, cutHalfToo), true},
        {"other cuts", draw(box, cutHalf), draw(box, cutAll), false},
        {"blend shapes", draw(shaped, red), draw(shaped, red), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeshBatching::SharesDrawCall(c.a, c.b), c.shares) << c.name;

    // Sorted, the members of a call stand together, near first, and each run ends where they stop.
    std::vector<MeshDraw> draws = {draw(box, red), draw(sphere, red), draw(box, textured), draw(box, blue),
                                   draw(box, red)};
    draws[0].ViewDepth = 9;
    draws[3].ViewDepth = 1;
    draws[4].ViewDepth = 5;
    MeshBatching::SortOpaque(draws);
    // RunEnd gives the index just past the run that begins at first, so stepping by it visits each
    // run once. The lengths are sorted because the order of the runs among themselves is not fixed
    // here: three boxes, one sphere and one textured box.
    std::vector<std::size_t> runs;
    for (std::size_t first = 0; first < draws.size(); first = MeshBatching::RunEnd(draws, first))
        runs.push_back(MeshBatching::RunEnd(draws, first) - first);
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs, (std::vector<std::size_t>{1, 1, 3}));
    for (std::size_t i = 0; i + 1 < draws.size(); ++i) {
        if (draws[i].Material == draws[i + 1].Material && draws[i].Mesh == draws[i + 1].Mesh) {
            EXPECT_LE(draws[i].ViewDepth, draws[i + 1].ViewDepth);
        }
    }
    SceneManager::Shutdown();
}

// Blended draws keep their back-to-front order wherever they overlap on screen; elsewhere a draw joins the
// call of an earlier one.
TEST(MeshBatchingTest, BlendedDrawsJoinAnEarlierCallOnlyPastDrawsTheyDoNotOverlap) {
    // Both meshes use one blended material, so only the mesh and the overlap on screen decide
    // which draws can join.
    auto quad = MeshLibrary::Quad(1, 1), disc = MeshLibrary::Sphere();
    auto glass = Unlit(Color(1, 1, 1, 0.5f));
    glass->Transparent = true;
    auto at = [&](const char* name, const std::shared_ptr<Mesh>& mesh, float depth, float x, float y) {
        MeshDraw draw;
        draw.Mesh = mesh.get();
        draw.Material = glass.get();
        draw.ViewDepth = depth;
        draw.ScreenMinX = x - 0.1f;
        draw.ScreenMaxX = x + 0.1f;
        draw.ScreenMinY = y - 0.1f;
        draw.ScreenMaxY = y + 0.1f;
        // The differing labels do not keep draws apart: a and c still end up in one call.
        draw.CutMinY = static_cast<float>(name[0]);  // tells the draws apart below
        return draw;
    };
    // Quads on the left, discs on the right, the last quad over the first disc, the last disc anywhere.
    std::vector<MeshDraw> draws = {at("d", disc, 6, 0.5f, 0.5f),   at("a", quad, 9, -0.5f, 0),
                                   at("c", quad, 7, -0.5f, -0.5f), at("b", disc, 8, 0.5f, 0),
                                   at("e", quad, 5, 0.5f, 0.05f),  at("f", disc, 4, 0, 0)};
    // These bounds overlap every other draw, so f, the nearest, can move past none of them.
    draws.back().ScreenMinX = draws.back().ScreenMinY = -1e30f;
    draws.back().ScreenMaxX = draws.back().ScreenMaxY = 1e30f;
    // From far to near the draws are a, b, c, d, e, f. Quad c does not touch disc b and moves up
    // to quad a, and d follows b. Quad e spans y from -0.05 to 0.15 and b from -0.1 to 0.1 in the
    // same column, so e may not pass b to reach the other quads.
    MeshBatching::SortTransparent(draws);
    std::string order;
    for (const MeshDraw& draw : draws)
        order += static_cast<char>(draw.CutMinY);
    EXPECT_EQ(order, "acbdef") << "c joins a past b; e stays behind b, which it covers; f stays last";
    std::vector<std::size_t> runs;
    for (std::size_t first = 0; first < draws.size(); first = MeshBatching::RunEnd(draws, first))
        runs.push_back(MeshBatching::RunEnd(draws, first) - first);
    EXPECT_EQ(runs, (std::vector<std::size_t>{2, 2, 1, 1}));
}

// Six times the signed volume; its sign tells which way the triangles face.
float SignedVolume(const Mesh& mesh) {
    // Each triangle spans a tetrahedron with the origin, and the triple product is six times its
    // signed volume. Over a closed mesh the parts outside cancel, so the origin need not lie
    // inside. Reversing the winding flips the sign.
    float volume = 0;
    for (std::size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3) {
        const Vector3& a = mesh.Vertices[mesh.Triangles[t]];
        const Vector3& b = mesh.Vertices[mesh.Triangles[t + 1]];
        const Vector3& c = mesh.Vertices[mesh.Triangles[t + 2]];
        volume += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return volume;
}

TEST(MeshLibraryTest, HeartIsAClosedCushionFacingOutwards) {
    auto heart = MeshLibrary::Heart(0.4f);
    Vector3 low, high;
    heart->Bounds(low, high);
    EXPECT_NEAR(high.x - low.x, 1.0f, 0.02f);
    EXPECT_NEAR(low.x, -high.x, 0.01f) << "symmetric";
    EXPECT_NEAR(high.z - low.z, 0.4f, 0.01f);
    EXPECT_GT(high.y - low.y, 0.8f);
    EXPECT_LT(high.y - low.y, 1.0f);
    // Welded by position, every edge is used once in each direction: no holes, one consistent winding.
    std::map<std::tuple<long, long, long>, int> ids;
    auto id = [&](std::uint32_t index) {
        const Vector3& v = heart->Vertices[index];
        auto key = std::make_tuple(std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4));
        // Vertices that round to the same 1e-4 steps share a number. The first one seen takes the
        // next free number, and emplace leaves an existing entry as it is.
        return ids.emplace(key, static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t + 2 < heart->Triangles.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            // The last corner pairs with the first again, giving the directed edges 0-1, 1-2 and
            // 2-0.
            int a = id(heart->Triangles[t + e]), b = id(heart->Triangles[t + (e + 1) % 3]);
            // An edge whose ends were welded together has no length and no neighbour to match, so
            // it is left out.
            if (a != b) ++edges[{a, b}];
        }
    int open = 0;
    // A directed edge used twice means that two triangles there disagree in winding, and one
    // without its reverse borders a hole.
    for (const auto& [edge, count] : edges)
        if (count != 1 || edges.count({edge.second, edge.first}) == 0) ++open;
    EXPECT_EQ(open, 0);
    float sphere = SignedVolume(*MeshLibrary::Sphere());
    // The product is positive when both volumes have the same sign, so the test does not depend on
    // which winding the library counts as outward.
    EXPECT_GT(SignedVolume(*heart) * sphere, 0) << "faces outwards like the other library shapes";
    EXPECT_EQ(MeshLibrary::Named("Heart")->TriangleCount(), heart->TriangleCount());
}

TEST(MeshLibraryTest, LowShapesKeepTheSizeWithFewerTriangles) {
    for (const char* name : {"Sphere", "Capsule", "Cylinder", "Cone", "Torus", "Heart"}) {
        SCOPED_TRACE(name);
        auto full = MeshLibrary::Named(name);
        auto low = MeshLibrary::Named(std::string(name) + "Low");
        ASSERT_TRUE(full && low);
        // The low version may have at most half the triangles, yet its width and height must match
        // the full shape to within 0.02.
        EXPECT_LE(low->TriangleCount() * 2, full->TriangleCount());
        Vector3 fullLow, fullHigh, lowLow, lowHigh;
        full->Bounds(fullLow, fullHigh);
        low->Bounds(lowLow, lowHigh);
        EXPECT_NEAR((lowHigh - lowLow).x, (fullHigh - fullLow).x, 0.02f);
        EXPECT_NEAR((lowHigh - lowLow).y, (fullHigh - fullLow).y, 0.02f);
    }
    // A shape without a low version gives a null mesh for that name.
    EXPECT_FALSE(MeshLibrary::Named("BoxLow"));
}

TEST(RenderHeadless, NullBackendOpensNoWindowAndTakesNoScreenshot) {
    RenderOptions options;
    options.Headless = true;
    std::string error;
    ASSERT_TRUE(RenderSystem::Open(options, error));
    EXPECT_FALSE(RenderSystem::HasWindow());
    // A frame must run through without a window; only reading a picture back is refused.
    Engine::RunFrame(0);
    EXPECT_FALSE(RenderSystem::Capture());
    EXPECT_FALSE(RenderSystem::Screenshot("/tmp/never.png", error));
    // The failed screenshot has to give its reason in the error text, not just return false.
    EXPECT_NE(error.find("headless"), std::string::npos);
    RenderSystem::Close();
    SceneManager::Shutdown();
}

}  // namespace
