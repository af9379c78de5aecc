/*
 * Turns a food template into a free physics object, whatever colliders or body the template came
 * with.
 */
#include "gears/LooseFood.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"

platform::Node* LooseFood::Spawn(const platform::Node& food, const platform::Vector3& position, int layer) {
    platform::Node* item = platform::Resources::Instantiate(food);
    if (!item) return nullptr;
    item->SetPosition(position);
    // A negative layer keeps the template's own; layer 0 is a real choice and is applied.
    if (layer >= 0) item->SetLayer(layer);
    // Triggers would let the food fall through the floor. Only colliders on the item's own node
    // are changed.
    for (auto* collider : item->GetComponents<platform::Collider>())
        collider->SetIsTrigger(false);
    auto* body = item->GetComponent<platform::Rigidbody>();
    // Reuses an existing body and adds one only if needed, so the returned item has a Rigidbody.
    if (!body) body = item->AddComponent<platform::Rigidbody>();
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
    // One draw serves all three axes, so only the speed varies, not the axis.
    float r = platform::Random::Range(1.0f, 5.0f);
    body->SetAngularVelocity({r, r, r});
    return item;
}
