/*
 * Keeps weak handles to the animation components in one list per group and walks the lists in
 * group order on each run. Components enter through Add, called from their base constructor, and
 * leave once their handle reads null, so nothing has to unregister.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

#include <array>
#include <vector>

namespace platform {
namespace {

constexpr auto GroupCount = static_cast<std::size_t>(AnimationBehaviour::Group::COUNT);
std::array<std::vector<Handle<AnimationBehaviour>>, GroupCount> g_groups;

}  // namespace

void AnimationSystem::Install() {
    // The static local makes the registration happen on the first call only, however many
    // components are added.
    static const int systemId = Engine::AddSystem(FramePhase::Animation, &AnimationSystem::Run);
    (void)systemId;
}

void AnimationSystem::Add(AnimationBehaviour* behaviour, int group) {
    Install();
    g_groups[group].push_back(behaviour);
}

void AnimationSystem::Run() {
    for (auto& members : g_groups) {
        // Components created by a tick join next frame; the dead are swept once the pass is over.
        const std::size_t count = members.size();
        bool sawDead = false;
        for (std::size_t i = 0; i < count; ++i) {
            // The handle is copied because a tick may create components, and the push_back can
            // reallocate the list.
            Handle<AnimationBehaviour> member = members[i];
            AnimationBehaviour* behaviour = member.Get();
            if (!behaviour) {
                sawDead = true;
                continue;
            }
            if (behaviour->IsPendingDestroy() || !behaviour->IsActiveAndEnabled()) continue;
            bool unscaled = behaviour->updateMode_ == AnimatorUpdateMode::UnscaledTime;
            behaviour->Tick(unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        }
        if (sawDead) std::erase_if(members, [](const Handle<AnimationBehaviour>& member) { return !member; });
    }
}

}  // namespace platform
