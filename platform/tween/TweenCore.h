#pragma once
// The state of one tween or sequence, owned by TweenRegistry; Tween and Sequence are handles to it.
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class LoopType { Restart, Yoyo, Incremental };

class TweenCore {
public:
    // One placed item of a sequence: a nested tween (Slot != 0) or a callback.
    struct Entry {
        double Start = 0;
        double Length = 0;
        std::uint32_t Slot = 0;
        std::function<void()> Callback;
    };

    // Identity in the registry.
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 1;
    bool Alive = false;
    bool Killed = false;
    std::uint32_t Parent = 0;  // slot of the sequence it was added to, 0 at top level

    // What it animates.
    bool IsSequence = false;
    std::unique_ptr<TweenValue> Value;
    std::vector<Entry> Entries;  // sequences: ordered by start time, then by insertion
    double LastAppendStart = 0;

    // Options.
    double Duration = 0;  // one loop; for sequences the end of the last item
    double Delay = 0;
    int Loops = 1;  // -1 endless
    LoopType Loop = LoopType::Restart;
    Ease EaseType = Ease::OutQuad;
    EaseCurve Curve;
    bool Unscaled = false;
    bool Paused = false;
    bool Relative = false;
    TweenId Id;
    Handle<Object> Target;
    bool HasTarget = false;
    std::uint64_t Scene = 0;  // serial of the scene active when it was made
    bool Persistent = false;
    std::function<void()> OnStart, OnUpdate, OnComplete, OnKill;

    // Progress.
    std::int64_t CreatedFrame = 0;  // not advanced in the frame it was created in
    double DelayElapsed = 0;
    double Elapsed = 0;    // seconds played after the delay, all loops
    double Rendered = -1;  // the time last shown, -1 before the first
    int CachedLoop = 0;    // the loop last shown and its start time, to spare a division a frame
    double CachedLoopStart = 0;
    bool Started = false;
    bool Completed = false;
    bool Rendering = false;  // inside its own update: completing it must wait
    bool CompletePending = false;
};

}  // namespace platform
