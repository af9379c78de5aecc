/*
 * Both calls go through UnclaimedBag, which wants a node tagged "Bag" with a BagController whose
 * collision flag is still clear.
 */
#include "gears/BagContact.h"

#include "core/define/ControllerType.h"
#include "core/helper/CommonHelper.h"
#include "gameplay/bag/BagController.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Node.h"

namespace {
BagController* UnclaimedBag(const platform::Collision& collision) {
    platform::Node* other = collision.OtherNode;
    if (!other || !other->CompareTag("Bag")) return nullptr;
    auto* bag = other->GetComponent<BagController>();
    if (!bag || bag->GetHaveCollision()) return nullptr;
    return bag;
}
}  // namespace

bool BagContact::IsUnclaimedBag(const platform::Collision& collision) {
    return UnclaimedBag(collision) != nullptr;
}

bool BagContact::Claim(const platform::Collision& collision) {
    BagController* bag = UnclaimedBag(collision);
    if (!bag) return false;
    // Setting the flag is the claim itself: a later contact of the same bag fails the lookup above
    // and returns false before the haptic tap.
    bag->SetHaveCollision(true);
    if (bag->GetOwnerType() == ControllerType::Player) CommonHelper::Vibrate(2);
    return true;
}
