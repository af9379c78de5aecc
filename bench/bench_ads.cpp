// The ads' own costs: one event appended to the event log (goal ≤ 20 µs, and no single write long enough
// to stall a frame), and a frame at 720 × 1280 with the ad network's bottom banner against the same frame
// without it (goal ≤ 0.5 ms more). Frames wait for the GPU (glFinish), so the times are the drawing's own.
//
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bin/bench_ads
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/EventLog.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "bench/WindowedBench.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform;

void BM_EventLogWrite(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("bench_ads_" + std::to_string(::getpid()));
    Paths::SetDataFolder(folder);
    EventLog::Close();
    const nlohmann::json fields = {{"placement", "Level_Skip"}, {"network", "SimNet Video"}, {"level", 12}};
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        EventLog::Write("analytics", "reward_video_show", fields);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p999_us"] = times[times.size() * 999 / 1000];
    state.counters["slowest_us"] = times.back();
    state.counters["over_1ms"] =
        static_cast<double>(std::count_if(times.begin(), times.end(), [](double t) { return t > 1000; }));
    EventLog::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventLogWrite)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// A HUD-sized screen under the banner: the cost measured is the banner's alone.
void StartScreen() {
    SceneManager::Shutdown();
    AdNetwork::Reset();
    Time::Reset();
    Time::SetFixedFrameDelta(1.0 / 60.0);
    Node* cameraNode = Node::Create("MainCamera");
    cameraNode->SetTag("MainCamera");
    cameraNode->AddComponent<Camera>()->BackgroundColor = Color(0.5f, 0.7f, 0.9f);
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<RectTransform>();
    canvasNode->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        Node* node = Node::Create("Element", canvasNode);
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(
            Vector2(static_cast<float>(i % 5) * 120 - 240, static_cast<float>(i / 5) * 80 + 200));
        rect->SetSizeDelta(Vector2(100, 60));
        if (i < 30)
            node->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.8f));
        else
            node->AddComponent<Text>()->SetText("1234");
    }
}

double FrameMs() {
    auto start = std::chrono::steady_clock::now();
    Engine::RunFrame(0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Frames with and without the banner alternate, so a busy machine slows both alike; the cost is the
// median of the pairwise differences.
void BM_FrameWithAndWithoutBanner(benchmark::State& state) {
    StartScreen();
    AdNetwork::Settings().InitDelaySeconds = 0;
    AdNetwork::Settings().LoadLatencySeconds = 0;
    AdNetwork::Initialize();
    Engine::RunFrame(0);
    AdNetwork::CreateBanner("banner", AdNetwork::BannerPosition::BottomCenter);
    AdNetwork::ShowBanner("banner");
    for (int i = 0; i < 30; ++i)
        Engine::RunFrame(0);
    Node* overlay = SceneManager::Find("AdOverlay");
    Node* banner = overlay ? overlay->Find("Banner") : nullptr;
    if (!banner) {
        state.SkipWithError("the banner never came");
        return;
    }
    std::vector<double> with, without, differences;
    for (auto _ : state) {
        banner->SetActive(true);
        with.push_back(FrameMs());
        banner->SetActive(false);
        without.push_back(FrameMs());
        differences.push_back(with.back() - without.back());
    }
    state.counters["with_median_ms"] = Median(with);
    state.counters["without_median_ms"] = Median(without);
    state.counters["banner_cost_ms"] = Median(differences);
}
BENCHMARK(BM_FrameWithAndWithoutBanner)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::Warning);
    return RunWindowedBenchmarks(argc, argv, "bench_ads", {}, [] { AdNetwork::Reset(); });
}
