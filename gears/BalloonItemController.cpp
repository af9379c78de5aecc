/*
 * Keeps an item hanging until the first bag contact, then frees it and destroys the balloon. Awake
 * finds the item, CollisionEnterFunc plays the sound and spawns the effect, and DropItem turns the
 * item into a falling body before the root goes. With no item held the balloon still bursts and
 * nothing drops.
 */
#include "gears/BalloonItemController.h"

#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "gears/GearEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

using platform::RigidbodyConstraints;

void BalloonItemController::Awake() {
    NoncentralBaseController::Awake();
    GearType = ::GearType::ItemBalloon;
    ClothPoint = Require(GetNode(), "ClothPoint");
    ClothObj = ClothPoint ? ClothPoint->GetChild(0) : nullptr;
}

void BalloonItemController::CollisionEnterFunc(const platform::Collision&) {
    CommonHelper::PlayAudio("hit");
    GearEffect::Spawn(PreloadResourceData::BalloonBrokenPrefab, GetNode()->Position());
    // Out of the balloon first: destroying the root marks everything under it at once.
    if (platform::Node* item = ClothObj.Get()) DropItem(*item);
    platform::SceneManager::Destroy(Root());
}

void BalloonItemController::DropItem(platform::Node& item) {
    item.SetLayer(DropItemLayer);
    // The balloon's own colliders go off before the item's turn solid, so the two do not push
    // against each other.
    for (auto* collider : GetNode()->GetComponents<platform::Collider>())
        collider->SetEnabled(false);
    item.SetParent(nullptr, true);
    for (auto* collider : item.GetComponents<platform::Collider>())
        collider->SetIsTrigger(false);
    auto* body = item.GetComponent<platform::Rigidbody>();
    if (!body) body = item.AddComponent<platform::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    // Rotation, X and Z are locked, which leaves Y as the only free axis.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX |
                         RigidbodyConstraints::FreezePositionZ);
}
