/*
 * Stores tweens in reusable slots and plays them. Each frame Update walks the top-level list and
 * Advance turns the frame delta into a time after the delay; Goto then shows a core at that time,
 * and for a sequence RenderEntries maps the time onto its items and calls Goto on each nested
 * tween. The root is passed down this recursion, and a false result means the root was killed, so
 * each level must return at once. Killing only sets a flag; slots are released after Update's
 * loop, which keeps core references valid while callbacks run.
 */
#include "platform/tween/TweenRegistry.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameCallback.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Float frame deltas may sum to a hair under an exact duration; without the tolerance a tween would
// end one frame late under a fixed delta.
constexpr double kTimeTolerance = 1e-5;

// A zero-length tween is not endless even with -1 loops, so it completes on its first advance.
bool Endless(const TweenCore& core) {
    return core.Loops < 0 && core.Duration > 0;
}
// Zero loops and zero length both count as one loop. For an endless core this returns -1, so
// callers test Endless first.
int LoopCount(const TweenCore& core) {
    return core.Duration > 0 && core.Loops != 0 ? core.Loops : 1;
}

// Loop index and position within it at a time after the delay.
void LoopAt(TweenCore& core, double time, int& loop, double& position) {
    if (core.Duration <= 0) {
        loop = LoopCount(core) - 1;
        position = 0;
        return;
    }
    if (time < core.CachedLoopStart || time >= core.CachedLoopStart + core.Duration) {
        // With a duration of 2, time 5 gives loop 2 starting at 4, hence position 1. The cap keeps
        // the cast within the range of int.
        core.CachedLoop = static_cast<int>(std::min(std::floor(time / core.Duration), 1e9));
        core.CachedLoopStart = core.CachedLoop * core.Duration;
    }
    loop = core.CachedLoop;
    position = time - core.CachedLoopStart;
    // The exact end belongs to the last loop, not to the start of one more: three loops of 2 s at
    // time 6 give loop 2 at position 2.
    if (!Endless(core) && loop >= LoopCount(core)) {
        loop = LoopCount(core) - 1;
        position = core.Duration;
    }
}

float Eased(const TweenCore& core, float t) {
    return core.Curve ? core.Curve(t) : Easing::Evaluate(core.EaseType, t);
}

// Progress 0..1 within a loop, as played (backwards on the odd loops of a yoyo).
double Progress(const TweenCore& core, int loop, double position) {
    // Zero length counts as fully played, so the end value is shown. On loop 1 of a yoyo, a
    // quarter of the way in gives 0.75.
    double t = core.Duration > 0 ? position / core.Duration : 1.0;
    return core.Loop == LoopType::Yoyo && loop % 2 == 1 ? 1.0 - t : t;
}

}  // namespace

TweenRegistry& TweenRegistry::Instance() {
    static TweenRegistry registry;
    return registry;
}

TweenRegistry::TweenRegistry() {
    // Default handles carry slot 0, which Resolve rejects, and entries use slot 0 to mark a
    // callback.
    slots_.push_back(nullptr);  // slot 0 names nothing
    Engine::AddSystem(FramePhase::Tweens, [] { Instance().Update(); });
}

double TweenRegistry::TotalLength(const TweenCore& core) {
    if (Endless(core)) return std::numeric_limits<double>::infinity();
    return core.Delay + core.Duration * LoopCount(core);
}

std::uint32_t TweenRegistry::Create(bool sequence) {
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        // Cores are allocated one by one, so references held during playback survive when a
        // callback creates a tween and slots_ grows.
        slots_.push_back(std::make_unique<TweenCore>());
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    TweenCore& core = *slots_[slot];
    // The generation outlives the reset; otherwise an old handle could match the slot's new tween.
    std::uint32_t generation = core.Generation;
    core = TweenCore{};
    core.Slot = slot;
    core.Generation = generation;
    core.Alive = true;
    core.IsSequence = sequence;
    // The default ease would bend the timeline and shift the items' times.
    if (sequence) core.EaseType = Ease::Linear;
    core.CreatedFrame = Time::FrameCount();
    core.Scene = SceneManager::ActiveScene().Serial();
    active_.push_back(slot);
    return slot;
}

TweenCore* TweenRegistry::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot == 0 || slot >= slots_.size()) return nullptr;
    TweenCore& core = *slots_[slot];
    // A killed core is hidden from handles at once, although its slot is only released by Update.
    return core.Alive && !core.Killed && core.Generation == generation && InLoadedScene(core) ? &core : nullptr;
}

void TweenRegistry::Update() {
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    const std::int64_t frame = Time::FrameCount();
    // Tweens started by callbacks during this loop are appended and wait for the next frame.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        // Indexed and looked up anew on each pass, because callbacks may append to active_ and
        // reallocate it.
        TweenCore& core = *slots_[active_[i]];
        if (!core.Killed && core.Parent == 0 && !InLoadedScene(core)) KillSilently(core);  // paused ones too
        if (core.Killed || core.Parent != 0 || core.Paused || core.CreatedFrame == frame) continue;
        Advance(core, core.Unscaled ? unscaled : scaled);
    }
    // Released after the list is settled: dropping a tween's callbacks may run arbitrary destructors.
    std::erase_if(active_, [this](std::uint32_t slot) {
        const TweenCore& core = *slots_[slot];
        if (core.Killed) released_.push_back(slot);
        // A tween added to a sequence leaves the list here, since the sequence now plays it and
        // releases it.
        return core.Killed || core.Parent != 0;
    });
    for (std::uint32_t slot : released_)
        Release(slot);
    released_.clear();
}

void TweenRegistry::Advance(TweenCore& core, double delta) {
    // A tween checks its own target when it renders; a sequence also checks between its items.
    if (core.IsSequence && !TargetsAlive(core)) {
        KillSilently(core);
        return;
    }
    if (core.DelayElapsed < core.Delay) {
        core.DelayElapsed += delta;
        if (core.DelayElapsed + kTimeTolerance < core.Delay) return;
        // Time beyond the delay goes into playback: delay 1, 0.9 waited and a delta of 0.3 leave
        // 0.2 to play. The max covers a wait that passed only by the tolerance.
        delta = std::max(0.0, core.DelayElapsed - core.Delay);
        core.DelayElapsed = core.Delay;
    }
    core.Elapsed += delta;
    // Infinite for an endless tween, so done stays false.
    const double playLength = TotalLength(core) - core.Delay;
    const bool done = core.Elapsed + kTimeTolerance >= playLength;
    // Snaps to the exact end, so the last render shows the final value whatever the frame length.
    if (done) core.Elapsed = playLength;
    Render(core, core.Elapsed);
    // OnComplete has already run inside Render; this adds OnKill, unless a callback has killed the
    // tween.
    if (done && !core.Killed) Kill(core, false);
}

void TweenRegistry::Render(TweenCore& core, double time) {
    // While this is set, Complete only records the request, so a callback cannot start a second
    // Goto on the same root. The request is carried out once the flag is cleared.
    core.Rendering = true;
    Goto(core, core, time, true, true);
    core.Rendering = false;
    if (core.CompletePending && !core.Killed) {
        core.CompletePending = false;
        Complete(core, false);
    }
}

bool TweenRegistry::Fire(TweenCore& root, const std::function<void()>& callback) {
    if (callback) {
        // A callback may replace itself (or kill its tween): call a copy.
        std::function<void()> call = callback;
        GameCallback::Run("Tween", "callback", call);
    }
    // The root is checked, not the tween that owns the callback, because only the root can be
    // killed. Callers stop when this is false.
    return !root.Killed;
}

bool TweenRegistry::Goto(TweenCore& root, TweenCore& core, double time, bool ownCallbacks,
                         bool innerCallbacks) {
    // Exact equality is enough: a finished item is clamped to the same local time every frame and
    // is skipped here.
    if (time == core.Rendered) return true;
    if (!core.IsSequence && core.HasTarget && !core.Target.IsUsable()) {
        // A dead target on one item ends the whole sequence, as root is the outermost core.
        KillSilently(root);
        return false;
    }
    if (!core.Started) {
        core.Started = true;
        // Done on the first render, so a tween in a sequence starts from the value that earlier
        // items have left.
        if (!core.IsSequence && core.Value) core.Value->Capture(core.Relative);
        if (ownCallbacks && !Fire(root, core.OnStart)) return false;
    }
    int loop;
    double position;
    LoopAt(core, time, loop, position);
    if (!core.IsSequence) {
        float eased = Eased(core, static_cast<float>(Progress(core, loop, position)));
        // Incremental adds whole loops to the factor: loop 2 at an eased 0.25 gives 2.25.
        float k = (core.Loop == LoopType::Incremental ? static_cast<float>(loop) : 0.0f) + eased;
        if (core.Value) core.Value->Apply(k);
    } else {
        // Item time of a loop position: played backwards on yoyo's odd loops, through the ease.
        auto itemTime = [&core](int l, double p) {
            if (core.Duration <= 0) return 0.0;
            double t = Progress(core, l, p);
            // Linear skips the ease, which would round the time to float. The clamp below keeps an
            // overshooting curve within the timeline.
            if (core.Curve || core.EaseType != Ease::Linear) t = Eased(core, static_cast<float>(t));
            return std::clamp(t, 0.0, 1.0) * core.Duration;
        };
        // Yoyo turns round where it stands; the other loop types must bring their items back to
        // the start before each new loop.
        const bool restart = core.Loop != LoopType::Yoyo;
        // Nothing has been shown yet, so the span starts at 0 and includes it; callbacks placed at
        // 0 would not fire otherwise.
        const bool first = core.Rendered < 0;
        int fromLoop = 0;
        double fromPosition = 0;
        if (!first) LoopAt(core, core.Rendered, fromLoop, fromPosition);
        if (first || time >= core.Rendered) {
            if (fromLoop == loop) {
                if (!RenderEntries(root, core, itemTime(loop, fromPosition), itemTime(loop, position),
                                   innerCallbacks, first))
                    return false;
            } else {
                // Plays out the loop being left, so its remaining callbacks fire and its items
                // reach their end.
                if (!RenderEntries(root, core, itemTime(fromLoop, fromPosition),
                                   itemTime(fromLoop, core.Duration), innerCallbacks, first))
                    return false;
                // After a long frame only the last two loops are shown.
                for (int l = std::max(fromLoop + 1, loop - 1); l <= loop; ++l) {
                    // Rewinds the items without firing callbacks.
                    if (restart && !RenderEntries(root, core, core.Duration, 0, false, false)) return false;
                    double end = l == loop ? position : core.Duration;
                    // After a rewind, callbacks at time 0 are due again. On a yoyo the previous
                    // span already fired those at the turning point, so the start is left out.
                    if (!RenderEntries(root, core, itemTime(l, 0), itemTime(l, end), innerCallbacks, restart))
                        return false;
                }
            }
        } else if (!RenderEntries(root, core, itemTime(fromLoop, fromPosition), itemTime(loop, position),
                                  false, false)) {
            return false;  // rewound by an enclosing sequence
        }
    }
    core.Rendered = time;
    if (ownCallbacks && !Fire(root, core.OnUpdate)) return false;
    const bool atEnd = !Endless(core) && time + kTimeTolerance >= core.Duration * LoopCount(core);
    if (!atEnd) {
        // Moving off the end re-arms completion, so OnComplete can fire again when an enclosing
        // sequence loops.
        core.Completed = false;
    } else if (!core.Completed) {
        core.Completed = true;
        if (ownCallbacks && !Fire(root, core.OnComplete)) return false;
    }
    return true;
}

bool TweenRegistry::RenderEntries(TweenCore& root, TweenCore& sequence, double from, double to,
                                  bool callbacks, bool includeFrom) {
    const bool forward = to >= from;
    const std::size_t count = sequence.Entries.size();  // fixed once the sequence has started
    for (std::size_t n = 0; n < count; ++n) {
        // Backwards the items are visited last to first, so where two of them drive the same
        // property the earlier one has the final say.
        const TweenCore::Entry& entry = sequence.Entries[forward ? n : count - 1 - n];
        if (entry.Slot == 0) {
            // Forward spans leave out their start and include their end, so consecutive spans fire
            // a callback once: at time 2 it fires for 1 to 2, not for 2 to 3. Backwards, 3 to 2
            // fires it as well.
            bool crossed =
                forward ? (entry.Start > from || (includeFrom && entry.Start == from)) && entry.Start <= to
                        : entry.Start >= to && entry.Start < from;
            if (callbacks && crossed && !Fire(root, entry.Callback)) return false;
            continue;
        }
        TweenCore& child = *slots_[entry.Slot];
        // Entry times include the child's delay, Goto's do not: start 2, delay 1 and a play head
        // at 4.5 give 1.5.
        double local = std::clamp(to - entry.Start, 0.0, entry.Length) - child.Delay;
        if (local < 0) {
            if (child.Rendered < 0) continue;  // still in its delay
            // Rewound into its delay after being shown: hold it at its start value.
            local = 0;
        }
        // An item not reached yet must stay untouched, or it would capture its start value too
        // early. Without a delay its local time is already 0 here, so the test above does not
        // catch it.
        if (forward ? to < entry.Start : child.Rendered < 0) continue;
        if (!Goto(root, child, local, callbacks, callbacks)) return false;
    }
    return true;
}

bool TweenRegistry::InLoadedScene(const TweenCore& core) const {
    if (core.HasTarget || core.Persistent || core.Parent != 0) return true;
    return core.Scene == SceneManager::ActiveScene().Serial() || core.Scene == SceneManager::PersistentScene().Serial();
}

// Checks the whole tree, including items the play head has not reached.
bool TweenRegistry::TargetsAlive(const TweenCore& core) const {
    if (core.HasTarget && !core.Target.IsUsable()) return false;
    if (!InLoadedScene(core)) return false;
    for (const TweenCore::Entry& entry : core.Entries)
        if (entry.Slot != 0 && !TargetsAlive(*slots_[entry.Slot])) return false;
    return true;
}

void TweenRegistry::KillSilently(TweenCore& core) {
    // Only the flag is set, with no OnKill; Update releases the slot.
    core.Killed = true;
}

void TweenRegistry::Kill(TweenCore& core, bool complete) {
    if (!core.Alive || core.Killed) return;
    if (core.Parent != 0) {
        Log::Warning("A tween inside a sequence is controlled by its sequence; kill the sequence instead");
        return;
    }
    if (complete) {
        Complete(core, false);
        return;
    }
    // Set before the callback, so a Kill or Complete made from OnKill returns at once.
    core.Killed = true;
    Fire(core, core.OnKill);
}

void TweenRegistry::Complete(TweenCore& core, bool withCallbacks) {
    if (!core.Alive || core.Killed) return;
    if (core.Parent != 0) {
        Log::Warning(
            "A tween inside a sequence is controlled by its sequence; complete the sequence instead");
        return;
    }
    if (core.Rendering) {
        core.CompletePending = true;
        return;
    }
    if (!TargetsAlive(core)) {
        KillSilently(core);
        return;
    }
    // An endless tween completes at the end of the loop it is in.
    if (Endless(core)) core.Loops = static_cast<int>(std::floor(core.Elapsed / core.Duration)) + 1;
    core.DelayElapsed = core.Delay;
    // Comes after an endless tween has been given a finite count: 5 s into 2 s loops it gets three
    // loops and ends at 6.
    core.Elapsed = core.Duration * LoopCount(core);
    core.Rendering = true;
    // The root's own callbacks run in any case; withCallbacks governs only those of the items.
    bool alive = Goto(core, core, core.Elapsed, true, withCallbacks);
    core.Rendering = false;
    core.CompletePending = false;
    // If a callback has killed the tween during the jump, OnKill has had its turn; if a target
    // died, it must not run.
    if (alive && !core.Killed) {
        core.Killed = true;
        Fire(core, core.OnKill);
    }
}

void TweenRegistry::Release(std::uint32_t slot) {
    TweenCore& core = *slots_[slot];
    // Stops a second release from putting the slot on the free list twice.
    if (!core.Alive) return;
    core.Alive = false;
    // Outdates existing handles to this slot; on wrap-around 0 is skipped, as default handles
    // carry it.
    ++core.Generation;
    if (core.Generation == 0) core.Generation = 1;
    for (const TweenCore::Entry& entry : core.Entries)
        if (entry.Slot != 0) Release(entry.Slot);
    // Drop captured state now rather than when the slot is reused.
    std::uint32_t generation = core.Generation;
    core = TweenCore{};
    core.Generation = generation;
    // Freed last: destroying captured state may create tweens, and they must not be given this
    // slot in the middle of its reset.
    freeSlots_.push_back(slot);
}

}  // namespace platform
