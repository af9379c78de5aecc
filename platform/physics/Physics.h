#pragma once
// Scene queries and global settings of the physics world. Queries see the world as it is now: colliders
// moved or created since the last step are brought up to date first. Colliders of objects whose
// destruction was asked for are never reported. Main thread only.
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

class Collider;

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    /// Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// The closest hit of a ray from origin along direction (need not be unit length) within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& outHit,
                        float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray crosses, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider a sphere of radius touches when swept from origin along direction over
    /// maxDistance. Colliders the sphere already overlaps at the origin are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& outHit,
                           float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the sphere, in creation order (stable from call to call).
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into results (cleared first), so a caller that asks often reuses its storage.
    static void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                              std::uint32_t layerMask = AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// World gravity (default (0, -9.81, 0)); applies to every body that uses gravity.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The layer collision matrix: colliders on two ignored layers neither collide nor touch.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Runs one physics step of `seconds` and delivers its contacts. The engine does this once per fixed
    /// step; call it directly only outside the frame loop (tools, benchmarks).
    static void Simulate(float seconds);
};

}  // namespace platform
