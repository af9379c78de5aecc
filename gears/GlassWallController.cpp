/*
 * Shatters on a hit: sound, effect, then removal of the whole gear.
 */
#include "gears/GlassWallController.h"

#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "gears/GearEffect.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

void GlassWallController::Awake() {
    BaseController::Awake();
    GearType = ::GearType::GlassWall;
}

void GlassWallController::CollisionEnterFunc(const platform::Collision&) {
    CommonHelper::PlayAudio("glass");
    GearEffect::Spawn(PreloadResourceData::GlassWallBrokenEffectPrefab, GetNode()->Position());
    // Destroys the root, not just the struck node as the glass box does, so nothing of the gear
    // stays behind.
    platform::SceneManager::Destroy(Root());
}
