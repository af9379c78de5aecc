/*
 * Builds the timeline that the registry later plays, turning each added tween or callback into an
 * entry with a start time in the sequence's core. Adding goes through OpenCore, which refuses once
 * playback has started; tweens then pass through Place, which links the child to its parent's
 * slot. Duration doubles as the append cursor and LastAppendStart as the join point, so the order
 * of calls decides where items land.
 */
#include "platform/tween/Sequence.h"

#include "platform/log/Log.h"
#include "platform/tween/TweenRegistry.h"

#include <algorithm>

namespace platform {
namespace {

void AddEntry(TweenCore& sequence, TweenCore::Entry entry) {
    sequence.Duration = std::max(sequence.Duration, entry.Start + entry.Length);
    // upper_bound lands after entries with an equal start, so items placed at the same time keep
    // the order they were added in.
    auto at =
        std::upper_bound(sequence.Entries.begin(), sequence.Entries.end(), entry.Start,
                         [](double start, const TweenCore::Entry& other) { return start < other.Start; });
    sequence.Entries.insert(at, std::move(entry));
}

// Searches nested sequences too, so that Place can refuse a tween that would make a sequence its
// own descendant and the recursive playback endless.
bool Contains(const TweenCore& sequence, std::uint32_t slot) {
    if (sequence.Slot == slot) return true;
    const TweenRegistry& registry = TweenRegistry::Instance();
    for (const TweenCore::Entry& entry : sequence.Entries)
        if (entry.Slot != 0 && Contains(registry.At(entry.Slot), slot)) return true;
    return false;
}

}  // namespace

Sequence Sequence::Create() {
    TweenRegistry& registry = TweenRegistry::Instance();
    std::uint32_t slot = registry.Create(true);
    return Sequence(slot, registry.At(slot).Generation);
}

TweenCore* Sequence::OpenCore() {
    TweenCore* core = Core();
    if (!core || !core->IsSequence) return nullptr;
    if (core->Started) {
        Log::Warning("A sequence cannot take new items once it has started");
        return nullptr;
    }
    return core;
}

void Sequence::Place(double start, Tween tween, bool isAppend) {
    TweenCore* sequence = OpenCore();
    TweenCore* child = tween.Core();
    if (!sequence || !child) return;
    if (child->Parent != 0 || child->Started || Contains(*child, sequence->Slot)) {
        Log::Warning("A tween that has started or already belongs to a sequence cannot be added to another");
        return;
    }
    // Has to come before the length is measured below: an endless child would make its entry, and
    // with it the sequence's Duration, infinite.
    if (child->Loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        child->Loops = 1;
    }
    child->Parent = sequence->Slot;
    if (isAppend) sequence->LastAppendStart = start;
    AddEntry(*sequence, TweenCore::Entry{start, TweenRegistry::TotalLength(*child), child->Slot, nullptr});
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenCore* core = OpenCore()) Place(core->Duration, tween, true);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenCore* core = OpenCore()) Place(core->LastAppendStart, tween, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Place(std::max(0.0f, atSeconds), tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no entry, only moves the cursor: after a 2 s tween, an interval of 1 puts Duration at
    // 3, where the next Append starts.
    if (TweenCore* core = OpenCore()) core->Duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenCore* core = OpenCore()) {
        // One shift for all entries keeps them sorted, so none has to be reinserted.
        double shift = std::max(0.0f, seconds);
        for (TweenCore::Entry& entry : core->Entries)
            entry.Start += shift;
        core->Duration += shift;
        core->LastAppendStart += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenCore* core = OpenCore())
        AddEntry(*core, TweenCore::Entry{core->Duration, 0, 0, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenCore* core = OpenCore())
        AddEntry(*core, TweenCore::Entry{std::max(0.0f, atSeconds), 0, 0, std::move(callback)});
    return *this;
}

}  // namespace platform
