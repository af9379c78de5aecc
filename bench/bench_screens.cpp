// The screens' costs: opening each window (creating it from its template, laying it out and its first
// frame, drawn when a window is open) and one frame of the HUD during play with both love bars placed
// over their couples every frame (and the coin pool flying), against the same frame without the HUD.
// Headless by default; BENCH_WINDOWED=1 (under Xvfb) draws into a 540 × 960 window.
#include "ads/AdsLayer.h"
#include "app/GameComponents.h"
#include "bench/ThreadClock.h"
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/define/ControllerType.h"
#include "core/event/EventListenerManager.h"
#include "core/helper/PreloadResourceData.h"
#include "core/ui/UIManager.h"
#include "platform/device/Paths.h"
#include "platform/engine/AllocationHooks.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool Windowed() {
    const char* value = std::getenv("BENCH_WINDOWED");
    return value && std::string(value) == "1";
}

void Boot() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    platform::Time::SetFixedFrameDelta(1.0 / 60.0);
    const std::filesystem::path store = platform::Paths::TemporaryFolder() / "bench_screens.db";
    std::filesystem::remove(store);
    platform::PlayerPrefs::Open(store);
    platform::RenderOptions options;
    options.Headless = !Windowed();
    std::string error;
    if (!platform::RenderSystem::Open(options, error)) platform::Log::Error("bench_screens: {}", error);
    GameComponents::Register();
    AdsLayer::Install();
    PlayerData::Init();
    PreloadResourceData::InitData();
}

// A stage for the HUD: a main camera behind two couples that carry their bars' anchors.
void BuildStage() {
    platform::SceneManager::Shutdown();
    PreloadResourceData::LevelTipItemPrefab = platform::Resources::Load("UI/Prefab/TapViewItem/LevelTipItem");
    PreloadResourceData::FlyCoinPrefab = platform::Resources::Load("UI/Prefab/GameViewItem/FlyCoin");
    PreloadResourceData::SkinItemPrefab = platform::Resources::Load("UI/Prefab/ShopViewItem/SkinItem");
    PreloadResourceData::PetItemPrefab = platform::Resources::Load("UI/Prefab/ShopViewItem/PetItem");
    platform::Node* camera = platform::Node::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0.8f, 6.5f, -9});
    camera->AddComponent<platform::Camera>();
    for (auto [name, x] : {std::pair{"Player", -1.5f}, std::pair{"Npc", 1.5f}}) {
        platform::Node* couple = platform::Node::Create(name);
        couple->SetPosition({x, 0, 0});
        platform::Node::Create("ProgressNode", couple)->SetLocalPosition({0, 2.4f, 0});
    }
    platform::Engine::RunFrame(0);
}

struct Window {
    const char* Name;
    WindowArgs Args;
};

void BM_OpenWindow(benchmark::State& state, const Window& window) {
    Boot();
    BuildStage();
    for (auto _ : state) {
        UIManager::OpenWindow(window.Name, -1, window.Args);
        platform::Engine::RunFrame(0);
        state.PauseTiming();
        UIManager::CloseAllWindows(true);
        platform::Engine::RunFrame(0);
        state.ResumeTiming();
    }
}

// One frame of play: both couples move a little and report their love; with the HUD open its bars
// follow, its value labels and stage strip update. Mode 0 has no HUD (the peer), 1 the steady HUD frame,
// 2 adds a coin picked up every tenth frame (the coin counter counts up, coins fly from the pool). Each
// reports the main thread's allocations per frame and its time as a ratio to the peer's.
double g_frameWithoutHud = 0;  // seconds, from the same run

void BM_PlayFrame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    Boot();
    BuildStage();
    if (mode > 0) UIManager::OpenWindow("GameView");
    platform::Node* player = platform::SceneManager::Find("Player");
    platform::Node* npc = platform::SceneManager::Find("Npc");
    int frame = 0;
    auto playFrame = [&] {
        ++frame;
        player->SetPosition({-1.5f, 0, static_cast<float>(frame % 100) * 0.1f});
        npc->SetPosition({1.5f, 0, static_cast<float>(frame % 100) * 0.1f});
        const float love = static_cast<float>(frame % 120);
        EventListenerManager::SendEvent(ConstantDefine::REFRESH_LOVE, ControllerType::Player, love);
        EventListenerManager::SendEvent(ConstantDefine::REFRESH_LOVE, ControllerType::Npc, 119 - love);
        if (mode == 2 && frame % 10 == 0)
            EventListenerManager::SendEvent(ConstantDefine::LEVEL_CHANGE_COIN, platform::Vector3(0, 1, 8), 10);
        platform::Engine::RunFrame(0);
    };
    for (int i = 0; i < 240; ++i)
        playFrame();  // the window's entrance is over, the coin pool has all the coins it needs
    const long long before = platform::AllocationCounter::Allocations.load();
    const double start = bench::ThreadSeconds();
    for (auto _ : state)
        playFrame();
    const double seconds = (bench::ThreadSeconds() - start) / static_cast<double>(state.iterations());
    if (platform::AllocationCounter::Installed())
        state.counters["allocs_per_frame"] =
            static_cast<double>(platform::AllocationCounter::Allocations.load() - before) /
            static_cast<double>(state.iterations());
    if (mode == 0)
        g_frameWithoutHud = seconds;
    else if (g_frameWithoutHud > 0)
        state.counters["ratio_to_no_hud"] = seconds / g_frameWithoutHud;
    UIManager::CloseAllWindows(true);
    platform::Engine::RunFrame(0);
}

const Window kWindows[] = {
    {"TapView", {}},
    {"GameView", {}},
    {"CoinView", {}},
    {"SuccessView", {Common::LevelEndType::Win}},
    {"FailedView", {}},
    {"ShopView", {}},
    {"SkinRewardView", {1, false, false}},
    {"ChangeSceneView", {true}},
    {"SettingView", {}},
};

const bool kRegistered = [] {
    for (const Window& window : kWindows)
        benchmark::RegisterBenchmark((std::string("BM_OpenWindow/") + window.Name).c_str(),
                                     [&window](benchmark::State& state) { BM_OpenWindow(state, window); })
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlayFrame/hud", BM_PlayFrame)
        ->Arg(0)
        ->Arg(1)
        ->Arg(2)
        ->Iterations(1200)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
