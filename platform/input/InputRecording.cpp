/*
 * Stamps pointer events with a frame number while recording, and feeds them back by that number
 * while replaying. Both modes share one state and begin with Stop, so only one is active at a
 * time.
 */
#include "platform/input/InputRecording.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <utility>

namespace platform {
namespace {

struct RecordingState {
    bool recording = false;
    std::int64_t startFrame = 0;  // the frame count just before frame 0
    std::vector<RecordedPointerEvent> recorded;
    std::vector<RecordedPointerEvent> replay;
    std::size_t next = 0;
    int systemId = -1;
};

RecordingState& State() {
    static RecordingState state;
    return state;
}

void FeedDueEvents() {
    RecordingState& state = State();
    // Started at frame count 41, the frame with count 42 gives 0.
    const std::int64_t frame = Time::FrameCount() - state.startFrame - 1;
    // Events of a frame already past are fed too, not skipped; a list out of order would hold back
    // those behind a later one.
    while (state.next < state.replay.size() && state.replay[state.next].Frame <= frame)
        Input::Feed(state.replay[state.next++].Event);
}

}  // namespace

void InputRecording::StartRecording() {
    Stop();
    RecordingState& state = State();
    state.recording = true;
    state.startFrame = Time::FrameCount();
    Input::SetAppliedListener([](const PointerEvent& event) {
        RecordingState& s = State();
        s.recorded.push_back({Time::FrameCount() - s.startFrame - 1, event});
    });
}

// Refers to the live list, which Stop and either start empty, so copy it before calling them.
const std::vector<RecordedPointerEvent>& InputRecording::Recorded() { return State().recorded; }

void InputRecording::StartReplay(std::vector<RecordedPointerEvent> events) {
    Stop();
    RecordingState& state = State();
    state.replay = std::move(events);
    state.next = 0;
    state.startFrame = Time::FrameCount();
    state.systemId = Engine::AddSystem(FramePhase::Input, FeedDueEvents, ReplayPhaseOrder);
}

bool InputRecording::ReplayFinished() { return State().next >= State().replay.size(); }

void InputRecording::Stop() {
    RecordingState& state = State();
    // A replay sets no listener, so ending one leaves the current listener alone.
    if (state.recording) Input::SetAppliedListener(nullptr);
    if (state.systemId >= 0) Engine::RemoveSystem(state.systemId);
    state = RecordingState{};
}

}  // namespace platform
