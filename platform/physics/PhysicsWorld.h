#pragma once
// The Bullet world behind the physics components and Physics queries; Bullet itself stays in the source
// file. Nodes report changes of their colliders and bodies here; their Bullet objects leave the world at
// once and are rebuilt lazily before the next step or query. Main thread only.
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Collider;
class Node;

class PhysicsWorld {
public:
    /// The world, created with its engine system (one Simulate per fixed step) on first use.
    static PhysicsWorld& Get();

    /// A collider or body of node was added, removed or reshaped.
    void NodeChanged(Node* node);
    /// A body of node joined or left the world: the colliders below it change owner.
    void BodyChanged(Node* node);

    void Simulate(float seconds);

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit& outHit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       std::uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    std::uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& outHit);
    /// Fills found (cleared first) with the colliders touching the sphere, in creation order.
    void OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers, std::vector<Collider*>& found);

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    void SetLayersCollide(int layer1, int layer2, bool collide);
    bool LayersCollide(int layer1, int layer2) const;
    /// The whole matrix: bit j of rows[i] set when layers i and j collide (rows must be symmetric).
    void SetCollisionMatrix(const std::array<std::uint32_t, 32>& rows);

    ~PhysicsWorld();

private:
    PhysicsWorld();
    void RejoinAll();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
