#pragma once
// Records the pointer changes as they take effect, each with its frame counted from the start of the
// recording, and plays such a list back through the same input path: every event is fed just before the
// input phase of its frame, so it takes effect in the same frame it did when recorded. With the same seed
// and a fixed frame delta a replayed run ends in the same state. Main thread only.
#include "platform/input/PointerEvent.h"

#include <cstdint>
#include <vector>

namespace platform {

struct RecordedPointerEvent {
    std::int64_t Frame = 0;  // 0 is the first frame after the start
    PointerEvent Event;
    friend bool operator==(const RecordedPointerEvent& a, const RecordedPointerEvent& b) {
        return a.Frame == b.Frame && a.Event.Type == b.Event.Type && a.Event.X == b.Event.X && a.Event.Y == b.Event.Y;
    }
};

class InputRecording {
public:
    InputRecording() = delete;

    /// Starts a new recording; the next frame is frame 0.
    static void StartRecording();
    /// What was recorded so far (empty when not recording).
    static const std::vector<RecordedPointerEvent>& Recorded();
    /// Plays events (ordered by frame) back from the next frame on; ends any recording.
    static void StartReplay(std::vector<RecordedPointerEvent> events);
    /// Every replayed event has been fed.
    static bool ReplayFinished();
    /// Stops recording and replaying.
    static void Stop();
    /// Runs before input processing in the input phase.
    static constexpr int ReplayPhaseOrder = -200;
};

}  // namespace platform
