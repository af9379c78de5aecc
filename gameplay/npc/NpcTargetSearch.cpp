// The NPC's choice of a gear to throw at: it spoils gears on the player's side that help the player,
// repairs gears on its own side that hurt it, and otherwise swaps an exchange gear. A standing glass
// wall between the NPC and a player-side gear shields that gear.
#include "core/define/ConstantDefine.h"
#include "gameplay/buff/BuffBase.h"
#include "gameplay/npc/NpcController.h"
#include "gears/BaseController.h"
#include "gears/GearBaseController.h"
#include "gears/NoncentralBaseController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Node.h"

namespace {
// The best gear so far for one side. Gear stays null until something competes, so the first entry
// wins whatever its distance.
struct Candidate {
    BaseController* Gear = nullptr;
    float Distance = 0;

    // The nearest wins; on equal distance the one met first stays.
    void Compete(BaseController* gear, float distance) {
        if (!Gear || distance < Distance) {
            Gear = gear;
            Distance = distance;
        }
    }
};

bool IsForceHit(const BaseController* gear) {
    auto* typed = dynamic_cast<const GearBaseController*>(gear);
    return typed && typed->ForceHit;
}

// A gear without a state counts as Harmful, which on the player's side makes it no target unless
// it holds content.
MarkState StateOf(const BaseController* gear) {
    auto* typed = dynamic_cast<const GearBaseController*>(gear);
    return typed ? typed->State : MarkState::Harmful;
}

// For these two types the search below looks for the opposite mark from the one it wants on other
// gears.
bool HoldsContent(GearType type) { return type == GearType::GlassBox || type == GearType::ItemBalloon; }
}  // namespace

// One pass over the gears in reach keeps the nearest of each side and an exchange gear; these are
// then tried in the order player side, NPC side, exchange. Marks are tested only after the pass,
// so when a side's nearest gear does not qualify, the search goes on to the next group and not to
// a farther gear of that side.
bool NpcController::FindTarget(platform::Vector3& outTarget) const {
    if (GetBuffByType(::BuffType::GraduallyShoot)) return false;  // the shoot buff throws instead
    const platform::Vector3 npcPos = GetNode()->Position();
    const float n = npcPos.z;
    Candidate playerSide, npcSide;
    BaseController* exchange = nullptr;
    static const std::uint32_t barrier = platform::LayerMask::GetMask("Barrier");
    platform::Physics::OverlapSphere(npcPos, ConstantDefine::NpcCheckRadius, nearbyGears_, barrier);
    for (platform::Collider* collider : nearbyGears_) {
        // The collider may sit on a child node, so the gear is looked for upwards; colliders that
        // belong to no gear are skipped.
        auto* gear = collider->GetNode()->GetComponentInParent<BaseController>();
        if (!gear) continue;
        const GearType type = gear->GetGearType();
        const platform::Vector3 gearPos = gear->GetNode()->Position();
        const float z = gearPos.z;
        auto* typed = dynamic_cast<GearBaseController*>(gear);
        if (type == GearType::GlassWall || type == GearType::Reward || type == GearType::Valve) continue;
        if (type == GearType::Exchange) {
            // Exchange gears have their own test and skip the side lists. One that lies below n +
            // MidSideIgnoreCheckZ on the z axis is left out.
            if ((typed && typed->NpcIgnore) || z < n + ConstantDefine::MidSideIgnoreCheckZ) continue;
            // Distances are not compared here: with several fitting exchange gears, the last one
            // met stays.
            if (StateOf(gear) == MarkState::Beneficial) exchange = gear;
            continue;
        }
        // Comes before the ForceHit test, so a gear with both flags is ignored.
        if (typed && typed->NpcIgnore) continue;
        const float distance = platform::Vector3::Distance(gearPos, npcPos);
        // A forced gear joins the player side whatever its stand or z position. It still competes
        // by distance and can still be shielded by glass.
        if (IsForceHit(gear)) {
            playerSide.Compete(gear, distance);
            continue;
        }
        const bool middleGear = type == GearType::Turntable || type == GearType::Handrail;
        // Turntables and handrails use the same limit for both sides; other gears have one limit
        // for each side.
        const float playerIgnoreZ = middleGear ? ConstantDefine::MidSideIgnoreCheckZ : ConstantDefine::PlayerSideIgnoreCheckZ;
        const float npcIgnoreZ = middleGear ? ConstantDefine::MidSideIgnoreCheckZ : ConstantDefine::NpcSideIgnoreCheckZ;
        auto* sided = dynamic_cast<NoncentralBaseController*>(gear);
        // A gear without a side counts as neutral and so enters neither list, unless ForceHit has
        // already placed it.
        const MarkStand stand = sided ? sided->Stand : MarkStand::Neutrality;
        if (stand == MarkStand::Player && z >= n + playerIgnoreZ) playerSide.Compete(gear, distance);
        else if (stand == MarkStand::Npc && z >= n + npcIgnoreZ) npcSide.Compete(gear, distance);
    }

    if (playerSide.Gear) {
        const platform::Vector3 toGear = playerSide.Gear->GetNode()->Position() - npcPos;
        platform::RaycastHit hit;
        static const std::uint32_t glass = platform::LayerMask::GetMask("GlassWall");
        // Casts a sphere of the ball's radius and not a thin ray, so glass that the ball would
        // only graze shields the gear too. The mask limits the test to the GlassWall layer.
        const bool shielded =
            platform::Physics::SphereCast(npcPos, ConstantDefine::BallRadius, toGear, hit, 1000.0f, glass);
        if (!shielded) {
            // An ordinary gear is worth hitting here while it is Beneficial, but a glass box or
            // item balloon while it is Harmful.
            const MarkState spoil =
                HoldsContent(playerSide.Gear->GetGearType()) ? MarkState::Harmful : MarkState::Beneficial;
            if (IsForceHit(playerSide.Gear) || StateOf(playerSide.Gear) == spoil) {
                outTarget = playerSide.Gear->GetNode()->Position();
                return true;
            }
        }
    }
    if (npcSide.Gear) {
        // The mirror of the rule above: an ordinary gear is hit while Harmful, a glass box or item
        // balloon while Beneficial. No glass test is made for this side.
        const MarkState repair = HoldsContent(npcSide.Gear->GetGearType()) ? MarkState::Beneficial : MarkState::Harmful;
        if (IsForceHit(npcSide.Gear) || StateOf(npcSide.Gear) == repair) {
            outTarget = npcSide.Gear->GetNode()->Position();
            return true;
        }
    }
    // Reached only when neither side gave a target. The mark was already checked in the pass, so
    // the position can be used directly.
    if (exchange) {
        outTarget = exchange->GetNode()->Position();
        return true;
    }
    // outTarget is left unwritten here, so callers may read it only after true. CheckThrowState
    // simply searches again after its next interval.
    return false;
}
