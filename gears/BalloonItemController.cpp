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
    platform::SceneManager::Destroy(Root());
    if (platform::Node* item = ClothObj.Get()) DropItem(*item);
}

void BalloonItemController::DropItem(platform::Node& item) {
    item.SetLayer(DropItemLayer);
    for (auto* collider : GetNode()->GetComponents<platform::Collider>())
        collider->SetEnabled(false);
    // Out of the balloon, which goes with its root at the end of the frame.
    item.SetParent(nullptr, true);
    for (auto* collider : item.GetComponents<platform::Collider>())
        collider->SetIsTrigger(false);
    auto* body = item.GetComponent<platform::Rigidbody>();
    if (!body) body = item.AddComponent<platform::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX |
                         RigidbodyConstraints::FreezePositionZ);
}
