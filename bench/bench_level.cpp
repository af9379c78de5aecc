// A running level: one frame with both couples walking, 30 gears, 10 bags in flight and buffs running,
// against the physics step of the same world alone; the heap allocations of a steady frame; and a whole
// level from the start to its result screen at a fixed 60 Hz, as a multiple of real time.
#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/PreloadResourceData.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/bag/BagLauncher.h"
#include "gameplay/buff/ChangeWeight.h"
#include "gameplay/buff/LoveGrow.h"
#include "gameplay/figure/FigureChangeHelper.h"
#include "gameplay/npc/NpcController.h"
#include "gameplay/pickup/CoinController.h"
#include "gameplay/pickup/ImmediatelyChangeWeight.h"
#include "gameplay/player/PlayerController.h"
#include "gears/GearComponents.h"
#include "gears/NoncentralBaseController.h"
#include "platform/engine/AllocationHooks.h"
#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>


namespace {
using namespace platform;

constexpr double FrameDelta = 1.0 / 60.0;

// Resources of the bench: a couple's animator and a bag, in a folder of their own.
const std::filesystem::path& ResourceFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("lovetrack-bench-level-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Anim");
        std::filesystem::create_directories(path / "SceneObj");
        std::string states = R"({"Name": "Idle", "Clip": {"Length": 1, "Loop": true, "Curves": []}})", transitions;
        for (int i = 1; i <= 12; ++i) {
            const std::string name = "To" + std::to_string(i);
            states += R"(, {"Name": ")" + name + R"(", "Clip": {"Length": 1, "Loop": true, "Curves": []}})";
            transitions += std::string(transitions.empty() ? "" : ", ") + R"({"AnyState": true, "To": ")" + name +
                           R"(", "Trigger": ")" + name + R"("})";
        }
        std::ofstream(path / "Anim/Couple.json") << R"({"Layers": [{"Name": "Base", "Default": "Idle", "States": [)"
                                                 << states << "], \"Transitions\": [" << transitions << "]}]}";
        std::ofstream(path / "SceneObj/Bag.json") << R"({"name": "Bag", "tag": "Bag", "layer": 13, "components": [
            {"type": "SphereCollider", "Radius": 0.2}, {"type": "Rigidbody", "UseGravity": false}, {"type": "BagController"}]})";
        return path;
    }();
    return folder;
}

template <class T>
T* Couple(bool isPlayer, float finishZ) {
    Node* root = Node::Create(isPlayer ? "Player" : "Npc");
    root->SetPosition({isPlayer ? -1.5f : 1.5f, 0, 0});
    root->SetLayer(8);
    Node* model = Node::Create("Model", root);
    model->AddComponent<Animator>()->SetController("Anim/Couple");
    for (const char* name : {"HandPoint", "ProgressNode", "EffectNode", "Car", "Bike", "PetPoint", "ShootOrigin", "RandomDir"})
        Node::Create(name, root)->SetLocalPosition({0, 1.5f, 0.5f});
    Node::Create("Hate", root->Find("EffectNode"));
    Node::Create("Love", root->Find("EffectNode"));
    if (isPlayer) {
        Node* camera = Node::Create("MainCamera", root);
        camera->SetLocalPosition({1.5f, 6, -8});
        camera->AddComponent<Camera>();
        Node::Create("NormalHeartChange", root);
        Node::Create("ClickScreenShootPos", root)->SetLocalPosition({0.5f, 1.5f, 0.5f});
        Node* parabola = Node::Create("ParabolaNode", root);
        Node::Create("ParabolaControllerPoint", parabola);
        Node::Create("HitTarget", parabola);
        Node::Create("PointList", parabola);
        Node::Create("Finish_Love", root);
    }
    T* couple = root->AddComponent<T>();
    model->AddComponent<FigureChangeHelper>()->Owner = couple;
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    root->AddComponent<BoxCollider>()->SetSize({1, 2, 0.6f});
    (void)finishZ;
    return couple;
}

// Both couples, 30 gears in reach along 60 units, the finish, and food and coins on both lanes when asked
// (eating is not a steady frame).
struct Level {
    PlayerController* player = nullptr;
    NpcController* npc = nullptr;

    Level(float finishZ, bool withPickups) {
        SceneManager::Shutdown();
        // Templates end with the shutdown: the bag is loaded again for every level.
        PreloadResourceData::ShootBagPrefab = Resources::Load("SceneObj/Bag");
        Tweens::KillAll();
        Time::Reset();
        Time::SetFixedFrameDelta(FrameDelta);
        Time::SetFixedDeltaTime(static_cast<float>(FrameDelta));  // one physics step per frame
        GameLogic::GameToStart = GameLogic::GameToResult = GameLogic::GameToExtend = false;
        GameLogic::CurrentLevelChangeType = LevelChangeType::Normal;
        GameLogic::IsSpecialLevel = false;
        GameLogic::MoveSpeed = 6;
        GameLogic::CurrentLevelAddCoinCount = 0;
        SceneManager::BeginConstruction();
        Node::Create("DestinationPos")->SetPosition({0, 0, finishZ});
        for (const char* name : {"ExtendStartPoint", "PlayerOverPos", "NpcOverPos", "OverCameraPos"})
            Node::Create(name)->SetPosition({0, 0, finishZ + 5});
        Node::Create("TimeLineRoot");
        player = Couple<PlayerController>(true, finishZ);
        npc = Couple<NpcController>(false, finishZ);
        for (int i = 0; i < 30; ++i) {
            const bool playerSide = i % 2 == 0;
            Node* root = Node::Create("GearRoot");
            root->SetPosition({playerSide ? -1.5f : 1.5f, 0, 6.0f + 2.0f * i});
            Node* node = Node::Create("Gear", root);
            node->SetLocalPosition({0, 1.2f, 0});
            node->SetLayer(9);
            node->AddComponent<BoxCollider>()->SetSize({1.2f, 1.2f, 0.3f});
            auto* gear = node->AddComponent<NoncentralBaseController>();
            gear->GearType = GearType::Door;
            gear->Stand = playerSide ? MarkStand::Player : MarkStand::Npc;
            gear->State = playerSide ? MarkState::Harmful : MarkState::Beneficial;  // nothing worth a throw
        }
        for (int i = 0; i < (withPickups ? 20 : 0); ++i)
            for (float x : {-1.5f, 1.5f}) {
                Node* food = Node::Create("Food");
                food->SetTag(i % 3 ? "Food" : "Coin");
                food->SetLayer(14);
                food->SetPosition({x, 0.5f, 8.0f + 3.0f * i});
                auto* collider = food->AddComponent<BoxCollider>();
                collider->SetIsTrigger(true);
                if (i % 3) food->AddComponent<ImmediatelyChangeWeight>()->ChangeWeightNumber = i % 2 ? 4.0f : -3.0f;
                else food->AddComponent<CoinController>();
            }
        SceneManager::EndConstruction();
        Engine::RunFrame(0);
        GameLogic::GameToStart = true;
        EventListenerManager::SendEvent(ConstantDefine::START_GAME);
    }
    ~Level() {
        SceneManager::Shutdown();
        Tweens::KillAll();
    }
};

void Install() {
    static bool done = false;
    if (done) return;
    done = true;
    Paths::SetResourceFolder(ResourceFolder());
    Paths::SetDataFolder(ResourceFolder() / "data");
    PlayerPrefs::Open(ResourceFolder() / "data" / "prefs.db");
    Device::SetScreenSize(540, 960);
    for (auto [layer, name] : {std::pair{8, "Character"}, {9, "Barrier"}, {10, "NoLogicBarrier"}, {11, "GlassWall"},
                               {13, "Bag"}, {14, "Pickup"}, {17, "GuideTarget"}})
        LayerMask::SetLayerName(layer, name);
    GameplayComponents::Register();
    GearComponents::Register();
}

// Ten bags keeping pace with the couples high above the track: in flight for as long as the bench runs.
void ThrowEscorts(const Level& level) {
    for (int i = 0; i < 10; ++i) {
        const Vector3 from = level.player->GetNode()->Position() + Vector3(-3.0f + 0.6f * i, 12, 0);
        BagLauncher::Launch(PreloadResourceData::ShootBagPrefab.Get(), ControllerType::Player, from, from + Vector3(0, 0, 1),
                            GameLogic::MoveSpeed, false);
    }
}

void StartBuffs(const Level& level) {
    level.npc->AddBuff(std::make_unique<ChangeWeight>(*level.npc, 1e6f, 0.5f, 0.0f));
    level.player->AddBuff(std::make_unique<LoveGrow>(*level.player, -1, 0.1f, 0.0f));
}

// Five seconds of play: every gear has appeared (a gear's first showing rebuilds its collider) and the
// first searches are behind us, so what follows is a steady frame.
void WarmUp() {
    for (int i = 0; i < 300; ++i) Engine::RunFrame(0);
}

void BM_LevelFrame(benchmark::State& state) {
    Install();
    Level level(1e6f, false);
    ThrowEscorts(level);
    StartBuffs(level);
    WarmUp();
    const long long before = AllocationCounter::Allocations.load();
    for (auto _ : state) Engine::RunFrame(0);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same frame with the level not started: what the engine and the gears cost without the couples'
// logic, throws and buffs.
void BM_LevelFrameNotStarted(benchmark::State& state) {
    Install();
    Level level(1e6f, false);
    ThrowEscorts(level);
    WarmUp();
    GameLogic::GameToStart = false;
    const long long before = AllocationCounter::Allocations.load();
    for (auto _ : state) Engine::RunFrame(0);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelFrameNotStarted)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same world (couples walking, bags flying, gears and pickups) stepped by the physics alone.
void BM_LevelPhysicsStepAlone(benchmark::State& state) {
    Install();
    Level level(1e6f, false);
    ThrowEscorts(level);
    WarmUp();
    GameLogic::GameToStart = false;  // nothing else moves: the physics gets the same world every step
    const long long before = AllocationCounter::Allocations.load();
    for (auto _ : state) {
        for (Node* couple : {level.player->GetNode(), level.npc->GetNode()})
            couple->SetPosition(couple->Position() + Vector3(0, 0, static_cast<float>(6 * FrameDelta)));
        Physics::Simulate(static_cast<float>(FrameDelta));
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelPhysicsStepAlone)->Unit(benchmark::kMicrosecond)->Iterations(600);

// From START_GAME over the finish 60 units ahead, then the 8 s of final walks and result run.
void BM_WholeLevel(benchmark::State& state) {
    Install();
    double gameSeconds = 0;
    for (auto _ : state) {
        Level level(60, true);
        for (int frames = 0; !GameLogic::GameToResult && frames < 60 * 60; ++frames) Engine::RunFrame(0);
        for (int frames = 0; frames < 60 * 8; ++frames) Engine::RunFrame(0);  // the walks and the result run
        gameSeconds = Time::GameTime();
    }
    state.counters["game s"] = gameSeconds;
    state.counters["x realtime"] = benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
