/*
 * Stocks a rail with loose food when shown and releases it on the first hit. ShowFunction keeps
 * the bodies in RigidList, and the hit tips the rail, turns off its colliders and pushes those
 * bodies. IsHit makes the release happen once.
 */
#include "gears/ValveController.h"

#include "core/helper/PreloadResourceData.h"
#include "gears/GearEffect.h"
#include "gears/LooseFood.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

void ValveController::Awake() {
    BaseController::Awake();
    GearType = ::GearType::Valve;
    platform::Node* parent = GetNode()->Parent();
    // The root is two levels up, so both steps are checked for null before the gear is marked
    // inert.
    ParentNode = parent ? parent->Parent() : nullptr;
    if (!ParentNode) MarkInert("it has no root (the valve's node needs a grandparent)");
    RailNode = Require(Root(), "Rail");
    ObjectNode = Require(Root(), "ObjectNode");
    if (!FoodPrefab) MarkInert("its FoodPrefab is not set");
}

void ValveController::ShowFunction() {
    // Every item starts at the same point; a Count of zero or less spawns none.
    for (int i = 0; i < Count; ++i)
        if (platform::Node* item = LooseFood::Spawn(*FoodPrefab, ObjectNode->Position()))
            RigidList.emplace_back(item->GetComponent<platform::Rigidbody>());
}

void ValveController::CollisionEnterFunc(const platform::Collision&) {
    // Without this, further contacts would push the food again.
    if (IsHit) return;
    IsHit = true;
    GearEffect::Spawn(PreloadResourceData::HitEffectPrefab, GearEffect::InFrontOf(*GetNode()));
    platform::Node& rail = *RailNode;
    platform::Vector3 euler = rail.LocalEulerAngles();
    // Only x changes, to 90 degrees over 0.3 s; y and z keep their current angles.
    platform::NodeTweens::RotateLocal(rail, {90, euler.y, euler.z}, 0.3f);
    // Colliders go off at once, not when the tilt ends, so the rail does not hold back the food
    // pushed below. A part that is not found is skipped.
    for (const char* part : {"Model", "GameObject"})
        if (platform::Node* node = rail.Find(part))
            for (auto* collider : node->GetComponents<platform::Collider>())
                collider->SetEnabled(false);
    // Pushes along world right, whichever way the gear is turned; bodies already gone are skipped.
    for (const auto& body : RigidList)
        if (platform::Rigidbody* rigid = body.Get()) rigid->AddForce(platform::Vector3::Right() * 200.0f);
}
