/*
 * Keeps one record per started routine and resumes those whose wait is over, once per engine
 * frame. Start appends a record and runs the first step; Update checks the host, then the wait,
 * then takes the next step. Ending goes through Finished: the flag hides the record from lookups
 * at once, the frames go as soon as no step of the routine is on the stack, and the record itself
 * is erased at the end of Update.
 */
#include "platform/routine/Routines.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routine/RoutineRun.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <memory>
#include <vector>

namespace platform {
namespace {

struct RoutinesState {
    // Records are only erased at the end of Update, so a record pointer stays valid through any step.
    std::vector<std::unique_ptr<RoutineRun>> runs;
    std::uint64_t nextId = 1;
};

// The static initialiser registers Update once, on the first call, whichever entry point makes it.
RoutinesState& State() {
    static RoutinesState state;
    static const int system = Engine::AddSystem(FramePhase::Routines, &Routines::Update);
    (void)system;
    return state;
}

}  // namespace

void Routines::Install() {
    State();
}

namespace {

bool CanHost(const Component& host) {
    const Node* node = host.GetNode();
    return !host.IsPendingDestroy() && node && node->ActiveInHierarchy();
}

void DestroyFrames(RoutineRun& run) {
    run.Pending = Wait::NextFrame();  // drops captured predicates and held operations
    run.Current = {};
    // Root is cleared before the destroy, so a destructor inside the frame that stops this routine
    // again finds nothing to destroy twice.
    if (auto root = std::exchange(run.Root, {})) root.destroy();
}

void Finish(RoutineRun& run) {
    run.Finished = true;
    // A frame cannot be destroyed while it is executing; Resume does it when the step returns.
    if (!run.Running) DestroyFrames(run);
}

void Resume(RoutineRun& run) {
    run.Running = true;
    run.Current.resume();
    run.Running = false;
    if (run.Finished) DestroyFrames(run);
}

RoutineRun* FindRun(RoutineHandle handle) {
    if (!handle) return nullptr;
    for (auto& run : State().runs)
        if (run->Id == handle.Id()) return run->Finished ? nullptr : run.get();
    return nullptr;
}

// Both parameters are taken by value so that the coroutine frame holds its own copies after Invoke
// has returned.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
    co_await WaitForSeconds(seconds);
    if (fn) fn();
}

}  // namespace

RoutineHandle Routines::Start(Component& host, Routine routine) {
    RoutinesState& state = State();
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    if (!CanHost(host)) {
        const Node* node = host.GetNode();
        Log::Warning("Routine not started: its host {} on {} is inactive or destroyed", host.TypeName(),
                     node ? node->Path() : std::string("no node"));
        coroutine.destroy();
        return {};
    }
    auto run = std::make_unique<RoutineRun>();
    run->Id = state.nextId++;
    run->Host = &host;
    run->Root = coroutine;
    run->Current = coroutine;
    run->SuspendFrame = Time::FrameCount();
    // The promise needs its record before the first step, since that step's first wait already
    // writes to Run.
    coroutine.promise().Run = run.get();
    RoutineRun& started = *run;
    state.runs.push_back(std::move(run));
    Resume(started);
    return RoutineHandle(started.Id);
}

void Routines::Stop(RoutineHandle handle) {
    if (RoutineRun* run = FindRun(handle)) Finish(*run);
}

void Routines::StopAll(const Component& host) {
    Handle<Component> target(const_cast<Component*>(&host));
    auto& runs = State().runs;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (!runs[i]->Finished && runs[i]->Host == target) Finish(*runs[i]);
}

bool Routines::IsRunning(RoutineHandle handle) {
    return FindRun(handle) != nullptr;
}

RoutineHandle Routines::Invoke(Component& host, std::function<void()> fn, float seconds) {
    return Start(host, InvokeAfter(std::move(fn), seconds));
}

std::size_t Routines::RunningCount() {
    std::size_t count = 0;
    for (const auto& run : State().runs)
        if (!run->Finished) ++count;
    return count;
}

void Routines::Update() {
    auto& runs = State().runs;
    const std::int64_t frame = Time::FrameCount();
    // Indexed, since a step may start routines and grow the vector; those suspended in this frame,
    // so the SuspendFrame check passes over them.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        RoutineRun& run = *runs[i];
        if (run.Finished) continue;
        const Component* host = run.Host.Get();
        if (!host || !CanHost(*host)) {
            Finish(run);
            continue;
        }
        if (run.SuspendFrame == frame || !run.Pending.IsOver()) continue;
        if (!run.Finished) Resume(run);  // a predicate may have stopped it
    }
    std::erase_if(runs, [](const std::unique_ptr<RoutineRun>& run) { return run->Finished; });
}

}  // namespace platform
