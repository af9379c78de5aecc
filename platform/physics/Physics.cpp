/*
 * Forwards static calls to the one PhysicsWorld, which holds the state and does the work. Queries
 * only reorder their arguments: this interface puts outHit before the defaulted ones, the world
 * puts it last. If the world does not exist yet, the call made here creates it and registers its
 * step with the engine.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& outHit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, outHit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& outHit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers,
                                          outHit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    // Allocates a fresh list per call; the overload below reuses the caller's.
    std::vector<Collider*> results;
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, results);
    return results;
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, results);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Get().QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The world stores which layers collide, the opposite of what is asked here, hence the
    // negation here and in the getter.
    PhysicsWorld::Get().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer outside 0..31 collides with nothing in the world's answer, so it reads as ignored
    // here.
    return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

void Physics::Simulate(float seconds) {
    // Zero or negative seconds do nothing: the world returns before it syncs or steps.
    PhysicsWorld::Get().Simulate(seconds);
}

}  // namespace platform
