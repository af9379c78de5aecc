/*
 * Clones the bag and sets its position, owner, velocity, gravity and spin in one pass, leaving the
 * flight to the physics body. A missing template or a failed clone gives null; a clone lacking its
 * controller or body is logged but still returned.
 */
#include "gameplay/bag/BagLauncher.h"

#include "gameplay/bag/BagController.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"

platform::Node* BagLauncher::Launch(const platform::Node* bagTemplate, ControllerType owner,
                                    const platform::Vector3& origin, const platform::Vector3& target, float speed,
                                    bool useGravity) {
    if (!bagTemplate) {
        platform::Log::Error("Throw: the bag template is missing; no bag thrown");
        return nullptr;
    }
    platform::Node* bag = platform::Resources::Instantiate(*bagTemplate, nullptr, false);
    if (!bag) return nullptr;
    bag->SetPosition(origin);
    if (auto* controller = bag->GetComponent<BagController>()) controller->SetOwnerType(owner);
    else platform::Log::Error("Throw: bag " + bag->Path() + " has no BagController");
    auto* body = bag->GetComponent<platform::Rigidbody>();
    if (!body) {
        platform::Log::Error("Throw: bag " + bag->Path() + " has no Rigidbody");
        return bag;
    }
    const platform::Vector3 offset = target - origin;
    // The target gives only the direction: an offset of (0, 3, 4) at speed 10 becomes (0, 6, 8). A
    // target practically at the origin gives no direction, so the bag starts at rest.
    body->SetVelocity(offset.Magnitude() < 0.00001f ? platform::Vector3::Zero() : offset.Normalized() * speed);
    body->SetUseGravity(useGravity);
    const float spin = platform::Random::Range(2.0f, 5.0f);
    body->SetAngularVelocity(platform::Vector3(spin, spin, spin));
    return bag;
}
