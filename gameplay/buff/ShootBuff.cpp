/*
 * Makes its owner throw at each tick without any input. OnStart shows the effect, OnTick picks the
 * kind of throw from the owner's concrete class, and OnEnd hides the player's parabola. The base
 * gets a change number of 0, because this buff itself changes no weight.
 */
#include "gameplay/buff/ShootBuff.h"

#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "gameplay/character/EffectSpawner.h"
#include "gameplay/npc/NpcController.h"
#include "gameplay/player/PlayerController.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"

ShootBuff::ShootBuff(CharacterBaseController& owner, float duration, float interval)
    : BuffBase(owner, duration, interval, 0) {
    BuffType = ::BuffType::GraduallyShoot;
}

void ShootBuff::OnStart() {
    BuffBase::OnStart();
    platform::Node* effectNode = Owner->GetNode()->Find("EffectNode");
    EffectSpawner::AtOrigin(PreloadResourceData::LoveBuffEffectPrefab, effectNode);
    if (Owner->IsPlayer()) CommonHelper::Vibrate(2);
}

void ShootBuff::OnTick() {
    if (auto* npc = dynamic_cast<NpcController*>(Owner)) {
        // The scatter is not centred on the point: y runs from -0.2 to 0.35, so throws stray
        // further up than down.
        platform::Vector3 target = npc->GetRandomDirPos();
        target.x += platform::Random::Range(-0.3f, 0.3f);
        target.y += platform::Random::Range(-0.2f, 0.35f);
        target.z += platform::Random::Range(-0.4f, 0.34f);
        npc->ShootBall(target, true);
    } else if (auto* player = dynamic_cast<PlayerController*>(Owner)) {
        player->ShootBall();
    }
}

void ShootBuff::OnEnd(bool /*isChangeLevel*/) {
    if (auto* player = dynamic_cast<PlayerController*>(Owner)) player->HideParabola();
}
