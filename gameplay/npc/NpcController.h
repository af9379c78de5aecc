#pragma once
// The rival couple: dressed and given a pet at random, walks beside the player and throws at gears by its
// own state machine (cooldown → search → throw), missing on a fixed pattern.
#include "gameplay/character/CharacterBaseController.h"
#include "gameplay/npc/StateMachine.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace platform {
class Collider;
}  // namespace platform

class NpcController : public CharacterBaseController {
public:
    NpcController();
    ~NpcController() override;

    std::unique_ptr<StateMachine> Machine;
    /// Repeated: 1 is an aimed throw, anything else a miss.
    std::vector<int> HitRateList{1, 1, 1, 0};
    int CurrentShootCount = 0;
    platform::Handle<platform::Node> ShootOrigin;
    platform::Handle<platform::Node> RandomDirNode;

    /// Normal-level throw at a world point; forceGravity (shoot-buff throws) skips the hit pattern.
    void ShootBall(platform::Vector3 pos, bool forceGravity);
    void RewardLevelShootBall(platform::Vector3 targetPos);
    platform::Vector3 GetRandomDirPos() const;
    /// The final walks to "NpcOverPos" (after a loss or on special levels / after a player's win).
    void MoveToTarget();
    void MoveToTarget_AB();
    /// One target search; the chosen gear's world position, or nothing.
    bool FindTarget(platform::Vector3& outTarget) const;

    void Awake() override;
    void Start() override;

protected:
    void UpdateLogic() override;

private:
    void RandomNpcSkin();
    void RandomNpcPet();
    /// Reads and advances the hit pattern; true for an aimed throw, else shifts pos.x for a miss.
    bool NextThrowAimed(platform::Vector3& pos);
    void WalkToOverPos(float duration, bool afterPlayerWin);

    // The search's gears in reach, kept so a search every half second allocates nothing.
    mutable std::vector<platform::Collider*> nearbyGears_;
};
