#include "platform/engine/Engine.h"

#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform {
namespace {

struct Entry {
    int id;
    int order;
    Engine::System system;
};

struct EngineState {
    std::array<std::vector<Entry>, static_cast<std::size_t>(FramePhase::COUNT)> phases;
    int nextId = 1;
    bool quit = false;
    int exitCode = 0;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunPhase(FramePhase phase) {
    auto& entries = State().phases[static_cast<std::size_t>(phase)];
    // A system may remove systems while running; indexes keep the loop safe.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].system();
}

}  // namespace

int Engine::AddSystem(FramePhase phase, System system, int order) {
    EngineState& state = State();
    auto& entries = state.phases[static_cast<std::size_t>(phase)];
    int id = state.nextId++;
    auto at = std::upper_bound(entries.begin(), entries.end(), order,
                               [](int value, const Entry& entry) { return value < entry.order; });
    entries.insert(at, Entry{id, order, std::move(system)});
    return id;
}

void Engine::RemoveSystem(int id) {
    for (auto& entries : State().phases)
        std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
}

void Engine::RunFrame(double realSeconds) {
    Time::BeginFrame(realSeconds);
    RunPhase(FramePhase::Input);
    while (Time::NextFixedStep()) {
        Time::SetInsideFixedStep(true);
        SceneManager::RunFixedUpdate();
        RunPhase(FramePhase::FixedStep);
        Time::SetInsideFixedStep(false);
    }
    SceneManager::RunUpdate();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    SceneManager::RunLateUpdate();
    RunPhase(FramePhase::Animation);
    SceneManager::FlushDestroyed();
    SceneManager::ApplyPendingLoad();
    RunPhase(FramePhase::Render);
}

void Engine::Quit(int exitCode) {
    State().quit = true;
    State().exitCode = exitCode;
}

bool Engine::QuitRequested() {
    return State().quit;
}
int Engine::ExitCode() {
    return State().exitCode;
}

void Engine::ResetQuit() {
    State().quit = false;
    State().exitCode = 0;
}

}  // namespace platform
