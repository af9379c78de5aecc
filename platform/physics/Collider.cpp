/*
 * Tracks whether a collider is in the physics world and reports changes that make its built shape
 * stale. Nothing is rebuilt here: PhysicsWorld is told which node changed and reads the collider
 * when it next builds.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace platform {

Collider::~Collider() {
    Leave();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetNode()->GetComponentInParent<Rigidbody>();
}

Bounds Collider::GetBounds() const {
    Bounds local = LocalBounds();
    const Matrix4x4& toWorld = GetNode()->LocalToWorldMatrix();
    Vector3 low = local.Min(), high = local.Max();
    Vector3 worldLow, worldHigh;
    // Bits 0, 1 and 2 of corner pick high or low on x, y and z, so 5 is high x, low y, high z. All
    // eight are needed, since a rotation can make any corner the extreme one.
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 point{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
        Vector3 world = toWorld.MultiplyPoint3x4(point);
        if (corner == 0) {
            worldLow = worldHigh = world;
            continue;
        }
        worldLow = {std::min(worldLow.x, world.x), std::min(worldLow.y, world.y),
                    std::min(worldLow.z, world.z)};
        worldHigh = {std::max(worldHigh.x, world.x), std::max(worldHigh.y, world.y),
                     std::max(worldHigh.z, world.z)};
    }
    return Bounds{(worldLow + worldHigh) * 0.5f, (worldHigh - worldLow) * 0.5f};
}

void Collider::OnEnable() {
    inWorld_ = true;
    PhysicsWorld::Get().NodeChanged(GetNode());
}

void Collider::OnDisable() {
    Leave();
}

void Collider::OnDestroy() {
    Leave();
}

void Collider::ShapeChanged() {
    if (inWorld_) PhysicsWorld::Get().NodeChanged(GetNode());
}

void Collider::Leave() {
    if (!inWorld_) return;
    // Cleared before the report, so the world no longer counts this collider; later calls return
    // above.
    inWorld_ = false;
    PhysicsWorld::Get().NodeChanged(GetNode());
}

}  // namespace platform
