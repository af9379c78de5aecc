#pragma once
// A timeline of tweens and callbacks played as one tween. Items are placed when added, so set a tween's
// options before adding it; a tween added to a sequence is driven only by it (it cannot be killed on its
// own, and an endless one plays once). Items can no longer be added once the sequence has started.
// Callbacks fire when the play head crosses their time, in time order with the tweens around them.
#include "platform/tween/Tween.h"

#include <functional>

namespace platform {

class Sequence : public Tween {
public:
    Sequence() = default;
    /// A new, empty sequence; it plays from the next frame.
    static Sequence Create();

    /// At the end of the sequence.
    Sequence& Append(Tween tween);
    /// At the start of the item appended (or joined) last.
    Sequence& Join(Tween tween);
    /// At a time from the start.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    /// Moves everything placed so far later by seconds.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    using Tween::Tween;
    TweenCore* OpenCore();
    void Place(double start, Tween tween, bool isAppend);
};

}  // namespace platform
