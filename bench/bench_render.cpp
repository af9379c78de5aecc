// Frame time of the renderer at 720 × 1280 on the software rasterizer: a level-sized scene (about 30,000
// triangles in 150 draws, 50 particles, a HUD of 40 elements) against an empty clear-and-swap loop, the
// floor of this machine. Each frame waits for the GPU (glFinish), so the times are the drawing's own.
//
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bin/bench_render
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
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace platform;

double g_emptyMedian = 0;

void StartScene() {
    SceneManager::Shutdown();
    Time::Reset();
    Time::SetFixedFrameDelta(1.0 / 60.0);
    RenderSettings::Reset();
    Node* cameraNode = Node::Create("MainCamera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition(Vector3(0, 6, -8));
    cameraNode->SetEulerAngles(Vector3(20, 0, 0));
    cameraNode->AddComponent<Camera>()->BackgroundColor = Color(0.5f, 0.7f, 0.9f);
}

std::size_t AddMesh(std::shared_ptr<Mesh> mesh, Color color, Vector3 position,
                    Vector3 scale = Vector3::One()) {
    Node* node = Node::Create("Prop");
    node->SetPosition(position);
    node->SetLocalScale(scale);
    node->AddComponent<MeshFilter>()->SetMesh(mesh);
    node->AddComponent<MeshRenderer>()->GetMaterial().Color = color;
    return mesh->TriangleCount();
}

// The shape of a level: a long track, two couples, gears and props along both sides, scenery.
std::size_t BuildLevel() {
    StartScene();
    Node* sun = Node::Create("Sun");
    sun->SetEulerAngles(Vector3(50, -30, 0));
    sun->AddComponent<Light>();
    RenderSettings::Fog = true;
    RenderSettings::FogColor = Color(0.5f, 0.7f, 0.9f);
    RenderSettings::FogStartDistance = 30;
    RenderSettings::FogEndDistance = 120;
    std::size_t triangles =
        AddMesh(MeshLibrary::Plane(8, 200, 20), Color(0.8f, 0.8f, 0.75f), Vector3(0, 0, 90));
    auto sphere = MeshLibrary::Sphere(0.5f, 16, 14);
    auto capsule = MeshLibrary::Capsule(0.5f, 2, 14);
    auto box = MeshLibrary::Box();
    auto rounded = MeshLibrary::RoundedBox(Vector3::One(), 0.15f, 1);
    for (int i = 0; i < 40; ++i) {
        float z = 2.0f + static_cast<float>(i) * 4.0f, side = i % 2 ? 3.0f : -3.0f;
        triangles += AddMesh(sphere, Color(1, 0.4f, 0.5f), Vector3(side, 0.5f, z));
        triangles += AddMesh(capsule, Color(0.3f, 0.5f, 1), Vector3(-side * 0.4f, 1, z + 1),
                             Vector3(0.6f, 0.8f, 0.6f));
        triangles += AddMesh(rounded, Color(1, 0.8f, 0.2f), Vector3(side * 1.3f, 0.5f, z + 2));
    }
    for (int i = 0; i < 29; ++i)
        triangles +=
            AddMesh(box, Color(0.4f, 0.8f, 0.4f),
                    Vector3(i % 2 ? 6.0f : -6.0f, 1.5f, static_cast<float>(i) * 6.0f), Vector3(2, 3, 2));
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
    // The HUD: 30 images and 10 labels.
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
        } else {
            auto* text = node->AddComponent<Text>();
            text->FontSize = 28;
            text->SetText(i == 30 ? "关卡 12" : "1234");
        }
    }
    return triangles;
}

void Measure(benchmark::State& state, double& outMedian) {
    std::vector<double> times;
    for (int i = 0; i < 30; ++i)
        Engine::RunFrame(0);  // warm up: uploads, glyphs, particles at their steady count
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Engine::RunFrame(0);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    outMedian = times[times.size() / 2];
    state.counters["median_ms"] = outMedian;
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

void BM_EmptyClearAndSwap(benchmark::State& state) {
    StartScene();
    Measure(state, g_emptyMedian);
}
BENCHMARK(BM_EmptyClearAndSwap)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
    std::size_t triangles = BuildLevel();
    double median = 0;
    Measure(state, median);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["draws"] = static_cast<double>(150);
    if (g_emptyMedian > 0) state.counters["ratio_to_empty"] = median / g_emptyMedian;
}
BENCHMARK(BM_LevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::Warning);
    RenderOptions options;
    options.Width = 720;
    options.Height = 1280;
    std::string error;
    if (!RenderSystem::Open(options, error)) {
        std::fprintf(stderr, "bench_render needs a display (run it under xvfb-run): %s\n", error.c_str());
        return 1;
    }
    RenderSystem::SetFinishEachFrame(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SceneManager::Shutdown();
    RenderSystem::Close();
    return 0;
}
