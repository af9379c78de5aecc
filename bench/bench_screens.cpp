// The screens' costs: opening each window (creating it from its template, laying it out and its first
// frame, drawn when a window is open) and one frame of the HUD during play with both love bars placed
// over their couples every frame and the coin pool flying, against the same frame without the HUD.
// Headless by default; BENCH_WINDOWED=1 (under Xvfb) draws into a 540 × 960 window.
#include "ads/AdsLayer.h"
#include "app/GameComponents.h"
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/define/ControllerType.h"
#include "core/event/EventListenerManager.h"
#include "core/helper/PreloadResourceData.h"
#include "core/ui/UIManager.h"
#include "platform/device/Paths.h"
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

// One frame of play: both couples move a little and report their love, a coin is picked up every tenth
// frame; with the HUD open its bars follow and its coins fly.
void BM_PlayFrame(benchmark::State& state) {
    Boot();
    BuildStage();
    if (state.range(0)) UIManager::OpenWindow("GameView");
    platform::Engine::RunFrame(0);
    platform::Node* player = platform::SceneManager::Find("Player");
    platform::Node* npc = platform::SceneManager::Find("Npc");
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        player->SetPosition({-1.5f, 0, static_cast<float>(frame % 100) * 0.1f});
        npc->SetPosition({1.5f, 0, static_cast<float>(frame % 100) * 0.1f});
        const float love = static_cast<float>(frame % 120);
        EventListenerManager::SendEvent(ConstantDefine::REFRESH_LOVE, ControllerType::Player, love);
        EventListenerManager::SendEvent(ConstantDefine::REFRESH_LOVE, ControllerType::Npc, 119 - love);
        if (frame % 10 == 0)
            EventListenerManager::SendEvent(ConstantDefine::LEVEL_CHANGE_COIN, platform::Vector3(0, 1, 8), 10);
        platform::Engine::RunFrame(0);
    }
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
    benchmark::RegisterBenchmark("BM_PlayFrame/hud", BM_PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
