// Frame time of the renderer at 720 × 1280 on the software rasterizer: a level-sized scene (two couples of
// about 40 nodes each with one body morphing, 30 gears, 10 flying bags, 150 props along a track longer
// than the fog reaches, a 40-element HUD with two moving bars) against an empty clear-and-swap loop, the
// floor of this machine. Each frame waits for the GPU (glFinish), so the times are the drawing's own.
// Every allocation the main thread makes in a measured frame is counted at the malloc level; a short
// second run of the level tells those made inside the GL driver and the window system (llvmpipe
// allocates as it bins triangles, so their number follows the triangles drawn) from the engine's own, by
// the libraries on the allocation's stack. The counters also give the last frame's draw calls (all, and
// those drawing meshes), the meshes they drew and their triangles.
//
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bin/bench_render
#include "platform/engine/AllocationHooks.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "bench/WindowedBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace platform;

double g_emptyMedian = 0;
double g_emptyAllocations = 0;

// Moves what moves in a level every frame: the couples walk, one body widens, bags fly, the camera
// follows, two HUD bars fill.
struct Motion {
    std::vector<Node*> Walkers;
    std::vector<Node*> Limbs;
    SkinnedMeshRenderer* Body = nullptr;
    std::vector<Node*> Bags;
    Node* CameraNode = nullptr;
    std::vector<Image*> Bars;
    int Frame = 0;

    void Step() {
        float t = static_cast<float>(++Frame) / 60.0f;
        float z = std::fmod(t * 3.0f, 100.0f);
        for (std::size_t i = 0; i < Walkers.size(); ++i)
            Walkers[i]->SetPosition(Vector3(i % 2 ? 1.2f : -1.2f, 0, z));
        for (std::size_t i = 0; i < Limbs.size(); ++i)
            Limbs[i]->SetLocalEulerAngles(Vector3(std::sin(t * 6 + static_cast<float>(i)) * 30, 0, 0));
        if (Body) Body->SetBlendShapeWeight(0, 50 + 50 * std::sin(t));
        for (std::size_t i = 0; i < Bags.size(); ++i)
            Bags[i]->SetPosition(
                Vector3(std::sin(t + static_cast<float>(i)) * 3, 1.5f, z + 4 + static_cast<float>(i)));
        if (CameraNode) CameraNode->SetPosition(Vector3(0, 6, z - 8));
        for (Image* bar : Bars)
            bar->SetFillAmount(0.5f + 0.5f * std::sin(t));
    }
};

Motion g_motion;

void StartScene() {
    SceneManager::Shutdown();
    Time::Reset();
    Time::SetFixedFrameDelta(1.0 / 60.0);
    RenderSettings::Reset();
    g_motion = Motion{};
    Node* cameraNode = Node::Create("MainCamera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition(Vector3(0, 6, -8));
    cameraNode->SetEulerAngles(Vector3(20, 0, 0));
    cameraNode->AddComponent<Camera>()->BackgroundColor = Color(0.5f, 0.7f, 0.9f);
}

Node* AddMesh(const std::string& name, std::shared_ptr<const Mesh> mesh, Color color, Vector3 position,
              Vector3 scale = Vector3::One(), Node* parent = nullptr) {
    Node* node = Node::Create(name, parent);
    node->SetLocalPosition(position);
    node->SetLocalScale(scale);
    node->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    node->AddComponent<MeshRenderer>()->GetMaterial().Color = color;
    return node;
}

struct Shapes {
    std::shared_ptr<Mesh> Sphere = MeshLibrary::Sphere(0.5f, 16, 14);
    std::shared_ptr<Mesh> Capsule = MeshLibrary::Capsule(0.5f, 2, 14);
    std::shared_ptr<Mesh> Box = MeshLibrary::Box();
    std::shared_ptr<Mesh> Rounded = MeshLibrary::RoundedBox(Vector3::One(), 0.15f, 1);
};

// A figure of 20 nodes: a body that can widen, a head, hair, and limbs of two joints each.
void AddFigure(const Shapes& shapes, Node* couple, float side, Color cloth, bool morphing) {
    Node* root = Node::Create("Figure", couple);
    root->SetLocalPosition(Vector3(side, 0, 0));
    Node* body = Node::Create("Body", root);
    body->SetLocalPosition(Vector3(0, 1, 0));
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->MeshName = "Capsule";
    skin->Widen = 0.4f;
    skin->SetSharedMesh(nullptr);
    skin->SharedMaterial = std::make_shared<Material>();
    skin->SharedMaterial->Color = cloth;
    if (morphing) g_motion.Body = skin;
    Node* head = AddMesh("Head", shapes.Sphere, Color(1, 0.85f, 0.7f), Vector3(0, 1.4f, 0),
                         Vector3(0.7f, 0.7f, 0.7f), body);
    AddMesh("Hair", shapes.Rounded, Color(0.3f, 0.2f, 0.1f), Vector3(0, 0.3f, 0), Vector3(0.8f, 0.3f, 0.8f),
            head);
    for (int limb = 0; limb < 4; ++limb) {
        float x = limb % 2 ? 0.35f : -0.35f, y = limb < 2 ? 0.5f : -0.9f;
        Node* joint = Node::Create("Joint", body);
        joint->SetLocalPosition(Vector3(x, y, 0));
        g_motion.Limbs.push_back(joint);
        Node* upper =
            AddMesh("Upper", shapes.Capsule, cloth, Vector3(0, -0.3f, 0), Vector3(0.2f, 0.2f, 0.2f), joint);
        Node* lower = Node::Create("Lower", upper);
        lower->SetLocalPosition(Vector3(0, -1.5f, 0));
        AddMesh("End", shapes.Sphere, Color(1, 0.85f, 0.7f), Vector3(0, -0.5f, 0), Vector3::One(), lower);
    }
}

// The shape of a level: a long track, two couples, gears, bags and props along both sides.
void BuildLevel() {
    StartScene();
    Shapes shapes;
    Node* sun = Node::Create("Sun");
    sun->SetEulerAngles(Vector3(50, -30, 0));
    sun->AddComponent<Light>();
    RenderSettings::Fog = true;
    RenderSettings::FogColor = Color(0.5f, 0.7f, 0.9f);
    RenderSettings::FogStartDistance = 30;
    RenderSettings::FogEndDistance = 120;
    AddMesh("Road", MeshLibrary::Plane(8, 300, 30), Color(0.8f, 0.8f, 0.75f), Vector3(0, 0, 150));
    for (int c = 0; c < 2; ++c) {
        Node* couple = Node::Create("Couple");
        g_motion.Walkers.push_back(couple);
        AddFigure(shapes, couple, -0.4f, Color(1, 0.4f, 0.6f), c == 0);
        AddFigure(shapes, couple, 0.4f, Color(0.3f, 0.5f, 1), false);
    }
    for (int i = 0; i < 30; ++i) {
        float z = 8.0f + static_cast<float>(i) * 9.0f, side = i % 2 ? 2.0f : -2.0f;
        Node* gear = AddMesh("Gear", shapes.Rounded, Color(1, 0.8f, 0.2f), Vector3(side, 0.5f, z));
        AddMesh("Wheel", shapes.Sphere, Color(0.9f, 0.3f, 0.2f), Vector3(0, 1, 0), Vector3(0.6f, 0.6f, 0.6f),
                gear);
        AddMesh("Sign", shapes.Box, Color(1, 1, 1), Vector3(0, 1.8f, 0), Vector3(0.8f, 0.4f, 0.1f), gear);
    }
    for (int i = 0; i < 10; ++i)
        g_motion.Bags.push_back(AddMesh("Bag", shapes.Sphere, Color(0.6f, 0.3f, 0.1f), Vector3::Zero(),
                                        Vector3(0.4f, 0.4f, 0.4f)));
    for (int i = 0; i < 150; ++i) {
        float z = static_cast<float>(i / 2) * 4.0f, side = i % 2 ? 6.0f : -6.0f;
        AddMesh("Prop", i % 3 ? shapes.Box : shapes.Capsule, Color(0.4f, 0.8f, 0.4f), Vector3(side, 1.5f, z),
                Vector3(2, 3, 2));
    }
    Node* effect = Node::Create("Effect");
    effect->SetPosition(Vector3(0, 1, 6));
    auto* particles = effect->AddComponent<ParticleSystem>();
    particles->Looping = true;
    particles->BurstCount = 0;
    particles->EmissionRate = 50;
    particles->StartLifetime = 1;
    particles->StartSize = 0.4f;
    particles->StartSpeed = 2;
    particles->MaxParticles = 50;
    // The HUD: 30 images (two of them moving bars) and 10 labels.
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<RectTransform>();
    canvasNode->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        Node* node = Node::Create("Element", canvasNode);
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(
            Vector2(static_cast<float>(i % 5) * 120 - 240, static_cast<float>(i / 5) * 80 + 200));
        rect->SetSizeDelta(Vector2(100, 60));
        if (i < 30) {
            auto* image = node->AddComponent<Image>();
            image->SetColor(Color(1, 1, 1, 0.8f));
            image->Type = Image::ImageType::Filled;
            image->FillMethod = Image::FillMethodKind::Horizontal;
            image->SetFillAmount(0.7f);
            if (i < 2) g_motion.Bars.push_back(image);
        } else {
            auto* text = node->AddComponent<Text>();
            text->FontSize = 28;
            text->SetText(i == 30 ? "关卡 12" : "1234");
        }
    }
}

void Measure(benchmark::State& state, double& outMedian, double& outAllocations) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    for (int i = 0; i < 60; ++i) {  // warm up: uploads, glyphs, particles at their steady count
        g_motion.Step();
        Engine::RunFrame(0);
    }
    long long allocations = 0;
    for (auto _ : state) {
        g_motion.Step();
        long long before = AllocationCounter::Allocations.load(std::memory_order_relaxed);
        auto start = std::chrono::steady_clock::now();
        Engine::RunFrame(0);
        auto end = std::chrono::steady_clock::now();
        allocations += AllocationCounter::Allocations.load(std::memory_order_relaxed) - before;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    outMedian = times[times.size() / 2];
    outAllocations = static_cast<double>(allocations) / static_cast<double>(times.size());
    state.counters["median_ms"] = outMedian;
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    if (AllocationCounter::Installed()) state.counters["allocs_per_frame"] = outAllocations;
    GlRenderer::Stats drawn = RenderSystem::LastFrameStats();
    state.counters["draw_calls"] = static_cast<double>(drawn.DrawCalls);
    state.counters["mesh_calls"] = static_cast<double>(drawn.MeshDrawCalls);
    state.counters["meshes"] = static_cast<double>(drawn.MeshInstances);
    state.counters["triangles"] = static_cast<double>(drawn.MeshTriangles);
}

void BM_EmptyClearAndSwap(benchmark::State& state) {
    StartScene();
    Measure(state, g_emptyMedian, g_emptyAllocations);
}
BENCHMARK(BM_EmptyClearAndSwap)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
    BuildLevel();
    double median = 0, allocations = 0;
    Measure(state, median, allocations);
    if (g_emptyMedian > 0) state.counters["ratio_to_empty"] = median / g_emptyMedian;
}
BENCHMARK(BM_LevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// Where the level frame's allocations come from (slow: every allocation walks its stack).
void BM_LevelFrameAllocationSources(benchmark::State& state) {
    BuildLevel();
    for (int i = 0; i < 60; ++i) {
        g_motion.Step();
        Engine::RunFrame(0);
    }
    long long total = 0, driver = 0, frames = 0;
    for (auto _ : state) {
        g_motion.Step();
        long long before = AllocationCounter::Allocations.load(),
                  driverBefore = AllocationCounter::DriverAllocations.load();
        AllocationCounter::ClassifyDriver = true;
        Engine::RunFrame(0);
        AllocationCounter::ClassifyDriver = false;
        total += AllocationCounter::Allocations.load() - before;
        driver += AllocationCounter::DriverAllocations.load() - driverBefore;
        ++frames;
    }
    if (!AllocationCounter::Installed()) return;
    state.counters["driver_allocs_per_frame"] = static_cast<double>(driver) / static_cast<double>(frames);
    state.counters["engine_allocs_per_frame"] =
        static_cast<double>(total - driver) / static_cast<double>(frames);
}
BENCHMARK(BM_LevelFrameAllocationSources)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::Warning);
    return RunWindowedBenchmarks(argc, argv, "bench_render");
}
