#pragma once
// Owns every tween and advances the top-level ones once per frame. Killed tweens are released at the
// end of the next update, so a core stays valid through any callback that kills or starts tweens.
#include "platform/tween/TweenCore.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class TweenRegistry {
public:
    static TweenRegistry& Instance();

    /// A new top-level tween (or sequence), playing from the next frame.
    std::uint32_t Create(bool sequence);
    /// The live tween in slot if it still holds that generation (and its scene is loaded), else null.
    TweenCore* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    TweenCore& At(std::uint32_t slot) const { return *slots_[slot]; }

    void Update();
    void Kill(TweenCore& core, bool complete);
    void Complete(TweenCore& core, bool withCallbacks);

    /// Top-level tweens, not yet killed, that pass the filter.
    template <class Fn>
    void ForEachTopLevel(Fn&& fn) {
        for (std::size_t i = 0; i < active_.size(); ++i) {
            TweenCore& core = *slots_[active_[i]];
            if (!core.Killed && core.Parent == 0 && InLoadedScene(core)) fn(core);
        }
    }

    static double LoopLength(const TweenCore& core) { return core.Duration; }
    /// Delay plus all loops; infinite for endless loops.
    static double TotalLength(const TweenCore& core);

private:
    TweenRegistry();
    void Advance(TweenCore& core, double delta);
    void Render(TweenCore& core, double time);
    bool Goto(TweenCore& root, TweenCore& core, double time, bool ownCallbacks, bool innerCallbacks);
    bool RenderEntries(TweenCore& root, TweenCore& sequence, double from, double to, bool callbacks,
                       bool includeFrom);
    bool Fire(TweenCore& root, const std::function<void()>& callback);
    bool TargetsAlive(const TweenCore& core) const;
    /// A top-level tween without a target lives only as long as the scene it was made in, unless it
    /// persists.
    bool InLoadedScene(const TweenCore& core) const;
    void KillSilently(TweenCore& core);
    void Release(std::uint32_t slot);

    std::vector<std::unique_ptr<TweenCore>> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> active_;  // top-level and not yet released, in creation order
    std::vector<std::uint32_t> released_;
};

}  // namespace platform
