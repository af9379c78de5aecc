/*
 * Runs a frame as a fixed sequence that mixes scene updates with the systems registered for each
 * phase. Each phase's list stays sorted by order, and the walk uses a copy, so systems can be
 * added or removed while it runs. Quit only records a request and leaves the current frame to
 * finish.
 */
#include "platform/engine/Engine.h"

#include "platform/scene/GameCallback.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace platform {
namespace {

struct Entry {
    int id;
    int order;
    Engine::System system;
    bool removed = false;
};
using EntryPtr = std::shared_ptr<Entry>;

constexpr std::size_t PhaseCount = static_cast<std::size_t>(FramePhase::COUNT);
// Indexed by the enumerator's numeric value, so the names must stand in the order of FramePhase.
constexpr const char* PhaseNames[PhaseCount] = {"Input",  "FixedStep", "Routines",
                                                "Tweens", "Animation", "Render"};

struct EngineState {
    std::array<std::vector<EntryPtr>, PhaseCount> phases;
    // One reusable snapshot per phase keeps a steady frame free of allocations.
    std::array<std::vector<EntryPtr>, PhaseCount> snapshots;
    int nextId = 1;
    bool quit = false;
    int exitCode = 0;
};

EngineState& State() {
    static EngineState state;
    return state;
}

// Walks the systems as they were when the phase began: one added meanwhile waits for the next frame, one
// removed meanwhile does not run (and the others still do).
void RunPhase(FramePhase phase) {
    EngineState& state = State();
    const auto index = static_cast<std::size_t>(phase);
    // The copied shared pointers also keep a system's function alive when it removes itself while
    // running.
    std::vector<EntryPtr> snapshot = std::move(state.snapshots[index]);  // empty if the phase is re-entered
    snapshot.assign(state.phases[index].begin(), state.phases[index].end());
    for (const EntryPtr& entry : snapshot)
        if (!entry->removed) GameCallback::Run("Engine system", PhaseNames[index], entry->system);
    // Releases the entries but keeps the capacity for the next frame.
    snapshot.clear();
    state.snapshots[index] = std::move(snapshot);
}

}  // namespace

int Engine::AddSystem(FramePhase phase, System system, int order) {
    EngineState& state = State();
    auto& entries = state.phases[static_cast<std::size_t>(phase)];
    int id = state.nextId++;
    // upper_bound places a new entry after those of equal order: with orders 0, 5, 5, another 0
    // goes to index 1 and another 5 to the end. Equal orders thus run as they were added.
    auto at = std::upper_bound(entries.begin(), entries.end(), order,
                               [](int value, const EntryPtr& entry) { return value < entry->order; });
    entries.insert(at, std::make_shared<Entry>(Entry{id, order, std::move(system)}));
    return id;
}

// Ids are unique across phases, so every list is searched; an unknown id changes nothing.
void Engine::RemoveSystem(int id) {
    for (auto& entries : State().phases)
        std::erase_if(entries, [id](const EntryPtr& entry) {
            if (entry->id != id) return false;
            entry->removed = true;  // a running snapshot still holds it
            return true;
        });
}

void Engine::RunFrame(double realSeconds) {
    Time::BeginFrame(realSeconds);
    RunPhase(FramePhase::Input);
    // The body may run several times in a frame or not at all, so per-frame work does not belong
    // in FixedStep.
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
    // Both calls come after the Animation systems and before Render, so Render systems run once
    // this frame's destruction and scene change have been handled.
    SceneManager::FlushDestroyed();
    SceneManager::ApplyPendingLoad();
    RunPhase(FramePhase::Render);
}

// A second call before ResetQuit replaces the exit code.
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
