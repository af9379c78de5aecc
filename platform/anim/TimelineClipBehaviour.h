#pragma once
// The behaviour of a custom timeline clip, created from the clip's fields when a director builds its
// timeline (TimelineClipRegistry). The director calls OnClipStart when its time enters the clip (also for
// a clip shorter than one frame), OnClipUpdate on every frame inside it, and OnClipEnd when it leaves the
// clip or stops. The callbacks may play, pause or stop the director and Destroy anything (deferred);
// replacing the director's timeline or destroying it immediately from inside them is not allowed.
namespace platform {

class Node;
class PlayableDirector;

struct TimelineClipContext {
    PlayableDirector* Director = nullptr;
    Node* Bound = nullptr;  // the track's bound node, or null
    double ClipTime = 0;    // seconds since the clip's start
    double Duration = 0;
};

class TimelineClipBehaviour {
public:
    virtual ~TimelineClipBehaviour() = default;
    virtual void OnClipStart(const TimelineClipContext& context) = 0;
    virtual void OnClipUpdate(const TimelineClipContext& /*context*/) {}
    virtual void OnClipEnd(const TimelineClipContext& /*context*/) {}
};

}  // namespace platform
