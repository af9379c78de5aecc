/*
 * Keeps a Bullet world in step with the node tree and carries its results back. A reported change
 * drops the node's Bullet objects at once and queues the node; the next step or query builds them
 * again. Simulate syncs moved nodes, pushes body state into Bullet, steps, pulls poses and
 * velocities back, and compares contacts with the last step's pairs. Components are called only
 * after all that, so they may change the world freely. Queries run the same sync first and filter
 * on the layer and trigger flag recorded when an object was built.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameCallback.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace platform {
namespace {

// Bullet cannot cast to infinity; no level is anywhere near this long.
constexpr float MaxQueryDistance = 1e5f;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion{q.x(), q.y(), q.z(), q.w()};
}
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Static: never moved since it joined. Kinematic: follows its node. Dynamic: drives its node.
enum class Motion { Static, Kinematic, Dynamic };

}  // namespace

// A solid collider of a body that sits on a descendant of the body's node: where it was last placed.
struct MemberPose {
    Node* node = nullptr;
    // The node's transform version when last placed; a different value means the node may have
    // moved, alone or with a parent.
    std::uint64_t version = 0;
    Vector3 scale;
    btTransform local;  // in the body's frame
};

// One Bullet object: a standalone collider, or a body with the solid colliders of its node and of
// descendants without a body of their own.
struct PhysicsObject {
    // Borrowed. A destroyed or disabled collider reports its node, which drops this object.
    Node* node = nullptr;
    Rigidbody* body = nullptr;
    const Rigidbody* owner =
        nullptr;  // standalone colliders: the body on an ancestor when built (compared only)
    std::vector<Collider*> colliders;  // compound children in child order, or the one collider
    std::vector<MemberPose> members;   // compound children on other nodes, in the same order
    bool compound = false;
    bool trigger = false;
    Motion motion = Motion::Static;
    int layer = 0;
    // With scale below, what SyncTransforms compares to find out whether the node moved or the
    // shape must be built anew.
    std::uint64_t version = 0;
    Vector3 scale;
    Vector3 offset;  // standalone colliders: the scaled centre, in the node's rotation frame
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the root shape last
    // Bullet's mesh shape refers to its triangles without copying them, so they have to live here
    // as long as the shape does.
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    // Bullet owns neither objects nor shapes. Declared after the shapes, this is destroyed before
    // them.
    std::unique_ptr<btCollisionObject> object;
    // The same object as above seen as a body; null for a standalone collider.
    btRigidBody* rigid = nullptr;
    // Its place in Impl::objects, which lets Remove work without a search.
    std::size_t index = 0;
    Vector3 velocityBefore;  // at the start of the last step, so contacts report the impact speed

    // Turns the child index of a hit or contact into a collider. Only a compound uses the index;
    // an object with one collider returns it whatever the number, since for a lone mesh the number
    // is a triangle. Null only when there are no colliders.
    Collider* ColliderAt(int child) const {
        if (compound && child >= 0 && child < static_cast<int>(colliders.size())) return colliders[child];
        return colliders.empty() ? nullptr : colliders.front();
    }
    // Standalone colliders count as still, even when they follow a moving node: only bodies have a
    // velocity recorded before the step.
    Vector3 Velocity() const { return rigid ? velocityBefore : Vector3::Zero(); }
};

namespace {

// AddToWorld sets the user pointer. An object that never went through it, such as the temporary
// sphere of OverlapSphere, gives null, so callers have to check.
PhysicsObject* ObjectOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}
PhysicsObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Destruction is only marked at first, so a pending collider or node can still be in the world;
// neither may reach game code.
bool IsUsable(const Collider* collider) {
    return collider && !collider->IsPendingDestroy() && !collider->GetNode()->IsPendingDestroy();
}

// Static geometry never touches itself; solid pairs need a moving body to matter; triggers report
// anything that moves through them (kinematic characters included).
struct PairFilter : btOverlapFilterCallback {
    // Both layers must accept each other, so one cleared bit on either side is enough to stop a
    // pair. After that a kinematic platform and a wall make no pair, while a kinematic character
    // and a trigger do, and a dynamic body pairs with all three kinds of motion.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
            !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
            return false;
        const PhysicsObject* a = ObjectOf(proxy0);
        const PhysicsObject* b = ObjectOf(proxy1);
        if (!a || !b) return true;
        if (a->motion == Motion::Static && b->motion == Motion::Static) return false;
        if (a->trigger || b->trigger) return true;
        return a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
    }
};

// What a query accepts: its layer mask and trigger choice, never objects about to be destroyed.
struct QueryFilter {
    std::uint32_t layerMask;
    bool hitTriggers;

    // The layer and trigger flag are those recorded at build time, which is why queries sync
    // before they run.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const PhysicsObject* object = ObjectOf(proxy);
        // A body without solid colliders is refused here, so an accepted object has at least one
        // collider to name.
        if (!object || object->colliders.empty()) return false;
        if (!(layerMask & (1u << object->layer))) return false;
        if (object->trigger && !hitTriggers) return false;
        return !object->node->IsPendingDestroy();
    }
};

// The collider a hit names: compound shapes report their child in the shape info.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// A Bullet ray or sweep callback that asks the query's filter before it tests an object.
template <class Base>
struct Filtered : Base {
    Filtered(const btVector3& from, const btVector3& to, QueryFilter filter)
        : Base(from, to), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    QueryFilter filter;
};

struct ClosestRay : Filtered<btCollisionWorld::ClosestRayResultCallback> {
    using Filtered::Filtered;
    // Bullet calls this only for a hit no farther than the closest so far, so the child kept last
    // belongs to the hit the base class keeps.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = ChildOf(result.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int child = -1;
};

struct AllRays : Filtered<btCollisionWorld::AllHitsRayResultCallback> {
    using Filtered::Filtered;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // The base adds one entry to its own arrays in the same call, so children[i] belongs to
        // m_collisionObjects[i].
        children.push_back(ChildOf(result.m_localShapeInfo));
        return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::vector<int> children;
};

struct ClosestSweep : Filtered<btCollisionWorld::ClosestConvexResultCallback> {
    using Filtered::Filtered;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        child = ChildOf(result.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int child = -1;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    // Holds a reference to the caller's list, which has to outlive the callback.
    OverlapCollector(const btCollisionObject* query, QueryFilter filter, std::vector<Collider*>& found)
        : query(query), filter(filter), found(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    // Called per contact point, so a collider can be added several times; OverlapSphere removes
    // the repeats afterwards.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() >= 0) return 0;  // near misses are reported too
        // Bullet may pass the pair in either order, so the query's side is found by comparing
        // pointers before the other side's child index is read.
        bool queryIsFirst = wrap0->getCollisionObject() == query;
        const PhysicsObject* other =
            ObjectOf(queryIsFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
        if (Collider* collider = other ? other->ColliderAt(queryIsFirst ? index1 : index0) : nullptr)
            found.push_back(collider);
        return 0;
    }
    const btCollisionObject* query;
    QueryFilter filter;
    std::vector<Collider*>& found;
};

// A pair of colliders touching after a step, from one run of points of one manifold (a manifold holds
// one pair, or several for compound bodies); A has the lower instance id. Its points are read back from
// the manifold only when the contact begins.
struct Contact {
    std::int64_t idA = 0, idB = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    bool penetrating = false;
    bool swap = false;  // A is the manifold's second object
    const btPersistentManifold* manifold = nullptr;
    int firstPoint = 0, pointCount = 0;  // the run, in the manifold

    // Compares ids only, so runs of one pair compare equal and end up side by side after sorting,
    // whichever manifold they came from.
    bool operator<(const Contact& other) const {
        return idA != other.idA ? idA < other.idA : idB < other.idB;
    }
};

// A pair remembered from the last step.
struct TouchingPair {
    // The ids identify the pair even after a collider is gone; the handles tell whether it still
    // exists. A rebuilt collider keeps its id, so a rebuild alone does not make its contact count
    // as new.
    std::int64_t idA, idB;
    Handle<Collider> a, b;
    bool trigger;
    bool operator<(const TouchingPair& other) const {
        return idA != other.idA ? idA < other.idA : idB < other.idB;
    }
};

enum class ContactEvent { TriggerEnter, TriggerExit, CollisionEnter };

struct PendingContact {
    ContactEvent event;
    // Handles, because a callback earlier in the same step may destroy either collider before this
    // contact is delivered.
    Handle<Collider> a, b;
    // A range instead of pointers: the shared point list may reallocate while contacts are still
    // being collected.
    std::size_t firstPoint = 0, pointCount = 0;  // in the step's point list, on A
    // Both velocities are from before the step, since the solver has already changed them by the
    // time contacts are read.
    Vector3 velocityA, velocityB;
};

// What one step hands to its contact callbacks, kept from step to step so a steady step allocates
// nothing. Taken by swapping, so a step started from a callback (never done, but not unsafe) gets its own.
struct DeliveryScratch {
    std::vector<PendingContact> events;
    std::vector<ContactPoint> points;
    std::vector<Handle<Component>> receivers;
    Collision collision;
};

// Bullet's default pools hold 4096 contact manifolds and pair algorithms (3.6 MB, all touched at start);
// a level has a few hundred overlapping pairs, and past the pools Bullet allocates as it needs.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;

    // Owns the Bullet objects. The flat list in objects below borrows the same ones for quick
    // passes, so an entry must leave that list before it is erased here.
    std::unordered_map<Node*, std::vector<std::unique_ptr<PhysicsObject>>> byNode;
    // Nodes whose solid colliders are part of a body on an ancestor, and those bodies' nodes.
    std::unordered_map<Node*, Node*> memberOwner;
    std::unordered_map<Node*, std::vector<Node*>> membersOf;
    std::vector<PhysicsObject*> objects;
    // Nodes waiting for RebuildDirty. Handles, so a node destroyed in the meantime is skipped.
    std::vector<Handle<Node>> dirty;
    // Bit c of row r says that layers r and c collide. A row goes to Bullet unchanged as the
    // collision mask of objects on that layer.
    std::array<std::uint32_t, 32> layerRows;
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    std::vector<TouchingPair> touching;  // sorted
    // Kept between steps so a steady step allocates nothing; taken by swapping, so a query made from a
    // contact callback in the middle still finds them usable.
    std::vector<Contact> contactScratch;
    std::vector<TouchingPair> touchingScratch;
    DeliveryScratch deliveryScratch;
    std::vector<Node*> changedScratch;

    Impl() {
        // At first each layer collides with all 32.
        layerRows.fill(0xFFFFFFFFu);
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
        world.setGravity(ToBt(gravity));
        // Static objects are refreshed when they move; only moving ones need new boxes every step.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        // The objects are members declared after the Bullet world, so they are destroyed before
        // it; they have to leave it first.
        for (PhysicsObject* object : objects)
            world.removeCollisionObject(object->object.get());
    }

    // Takes the object out of Bullet and out of the flat list, but does not free it. The last
    // entry fills the gap: removing index 1 of 4 moves entry 3 to place 1 and leaves three. For
    // the last entry itself the two assignments change nothing. This reorders objects, so it must
    // not run during a loop over that list.
    void Remove(PhysicsObject* object) {
        world.removeCollisionObject(object->object.get());
        objects.back()->index = object->index;
        objects[object->index] = objects.back();
        objects.pop_back();
    }

    // Drops what was built for the node without queuing the node itself. The objects leave Bullet
    // first and are freed by the erase after that.
    void Forget(Node* node) {
        if (auto found = byNode.find(node); found != byNode.end()) {
            for (auto& object : found->second)
                Remove(object.get());
            byNode.erase(found);
        }
        // A body's members are built again with it (or on their own, if the body is gone).
        if (auto found = membersOf.find(node); found != membersOf.end()) {
            // Moved out and erased before the loop, because Invalidate comes back into Forget and
            // may change membersOf while we iterate.
            std::vector<Node*> members = std::move(found->second);
            membersOf.erase(found);
            for (Node* member : members) {
                memberOwner.erase(member);
                Invalidate(member);
            }
        }
    }

    // Removal is immediate, so no Bullet object is left holding a collider that is going away;
    // building waits for the next sync. Several changes to a node between two syncs therefore cost
    // one build.
    void Invalidate(Node* node) {
        Forget(node);
        dirty.emplace_back(node);
    }

    // The node's objects, the body it belonged to and the body it belongs to now are all rebuilt.
    void Changed(Node* node) {
        Node* owner = nullptr;
        if (auto found = memberOwner.find(node); found != memberOwner.end()) owner = found->second;
        Invalidate(node);
        if (owner) Invalidate(owner);
        if (Rigidbody* body = OwnerBody(node->Parent())) Invalidate(body->GetNode());
    }

    // The body a collider on node belongs to: the nearest one in the world on node or an ancestor.
    static Rigidbody* OwnerBody(Node* node) {
        for (; node; node = node->Parent())
            for (const auto& component : node->Components())
                if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->inWorld_)
                    return body;
        return nullptr;
    }

    bool HitsTriggers(QueryTriggerInteraction triggers) const {
        return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                              : triggers == QueryTriggerInteraction::Collide;
    }

    // --- Building ---

    std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, const Vector3& scale, bool moving,
                                                 PhysicsObject& owner) {
        // Sizes are taken without sign, so a mirrored node gets the same size as an unmirrored
        // one.
        Vector3 size = Abs(scale);
        if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
            btVector3 half = ToBt(Vector3::Scale(Abs(box->Size()), size) * 0.5f);
            auto shape = std::make_unique<btBoxShape>(half);
            // The default margin would swallow thin walls.
            shape->setMargin(
                std::min(btScalar(0.04), half.minAxis() > 0 ? half[half.minAxis()] * 0.5f : 0.001f));
            return shape;
        }
        if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale
            // (1, 2, 3) becomes 1.5.
            float largest = std::max({size.x, size.y, size.z});
            return std::make_unique<btSphereShape>(std::fabs(sphere->Radius()) * largest);
        }
        if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
            int axis = capsule->Direction();
            // The caps grow with the larger of the two scales across the axis, the length with the
            // scale along it.
            float across = axis == 0   ? std::max(size.y, size.z)
                           : axis == 1 ? std::max(size.x, size.z)
                                       : std::max(size.x, size.y);
            float along = axis == 0 ? size.x : axis == 1 ? size.y : size.z;
            float radius = std::fabs(capsule->Radius()) * across;
            // Bullet's capsule length leaves the caps out. Along y with radius 0.5, height 2 and
            // scale (1, 3, 2) the radius is 1 and the cylinder 6 - 2 = 4.
            float cylinder = std::fabs(capsule->Height()) * along - 2 * radius;
            // Height 1 with radius 0.5 leaves a cylinder of 0: only the two caps remain, which
            // together are a sphere.
            if (cylinder <= 0) return std::make_unique<btSphereShape>(radius);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
            // Null tells the caller to build nothing. That is a normal state for a mesh collider
            // whose mesh has not been set yet.
            if (mesh->Vertices().empty() || mesh->Indices().empty()) return nullptr;
            // moving is true only for dynamic bodies; kinematic bodies and standalone colliders
            // come with false and keep the exact triangles unless Convex is set.
            if (moving || mesh->Convex()) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& vertex : mesh->Vertices())
                    hull->addPoint(ToBt(vertex), false);
                // The points were added without updating the box, so it is computed once here
                // instead of once per vertex.
                hull->recalcLocalAabb();
                hull->setLocalScaling(ToBt(size));
                return hull;
            }
            auto triangles = std::make_unique<btTriangleMesh>();
            const auto& v = mesh->Vertices();
            const auto& i = mesh->Indices();
            // SetMesh has already made sure that the count is a multiple of three and that the
            // indices are in range.
            for (std::size_t t = 0; t + 2 < i.size(); t += 3)
                triangles->addTriangle(ToBt(v[i[t]]), ToBt(v[i[t + 1]]), ToBt(v[i[t + 2]]), true);
            auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
            shape->setLocalScaling(ToBt(size));
            // Handed to the object, since the returned shape goes on reading these triangles.
            owner.meshes.push_back(std::move(triangles));
            return shape;
        }
        return nullptr;
    }

    // The node's scale is not part of the pose: Bullet transforms carry none, so shapes and offset
    // have it built in. A node at (5, 0, 0), unturned, with scale 2 and centre (1, 0, 0) gives an
    // offset of (2, 0, 0) and a position of (7, 0, 0). Bodies set no offset; their centres go into
    // the compound's child transforms.
    btTransform PoseOf(const PhysicsObject& object) const {
        Quaternion rotation = object.node->Rotation();
        Vector3 position = object.node->Position() + rotation * object.offset;
        return btTransform(ToBt(rotation), ToBt(position));
    }

    PhysicsObject* NewObject(Node* node, int layer) {
        auto& list = byNode[node];
        list.push_back(std::make_unique<PhysicsObject>());
        // The object is held by a unique_ptr, so this pointer stays valid when the list grows.
        PhysicsObject* object = list.back().get();
        object->node = node;
        object->layer = layer;
        // Recorded here so that the next SyncTransforms takes the node as unmoved.
        object->version = node->TransformVersion();
        object->scale = node->LossyScale();
        return object;
    }

    void AddToWorld(PhysicsObject* object) {
        // Must come before joining: the broadphase may ask PairFilter about the new object right
        // away, and the filter reads this pointer.
        object->object->setUserPointer(object);
        // Layer 31 makes a negative int. That does no harm, as the value is only used for its
        // bits.
        int group = static_cast<int>(1u << object->layer);
        int mask = static_cast<int>(layerRows[object->layer]);
        if (object->rigid)
            world.addRigidBody(object->rigid, group, mask);
        else
            world.addCollisionObject(object->object.get(), group, mask);
        object->index = objects.size();
        objects.push_back(object);
    }

    // Builds one collider as an object of its own: a trigger, a collider without a body, or a
    // solid on another layer than its body. owner is kept only to notice later that the collider
    // has come under a different body.
    void AddStandalone(Node* node, Collider* collider, const Rigidbody* owner, Motion motion) {
        PhysicsObject* object = NewObject(node, node->Layer());
        object->owner = owner;
        auto shape = BuildShape(*collider, object->scale, false, *object);
        if (!shape) {
            // Takes back the object just added. The node's entry stays, empty, so RebuildDirty
            // does not try it again until a change erases the entry.
            byNode[node].pop_back();
            return;
        }
        object->colliders = {collider};
        object->trigger = collider->IsTrigger();
        object->motion = motion;
        object->offset = Vector3::Scale(collider->Center(), object->scale);
        object->object = std::make_unique<btCollisionObject>();
        object->object->setCollisionShape(shape.get());
        object->shapes.push_back(std::move(shape));
        int flags = motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                             : btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet still finds the contacts of such an object, which the trigger events are made
        // from, but the solver does not push on it.
        if (object->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->object->setCollisionFlags(flags);
        // Bullet skips a pair when both objects are inactive, so a kinematic collider that fell
        // asleep would miss contacts with sleeping bodies.
        if (motion != Motion::Static) object->object->setActivationState(DISABLE_DEACTIVATION);
        object->object->setFriction(0.6f);
        object->object->setWorldTransform(PoseOf(*object));
        AddToWorld(object);
    }

    // Where a member's shape sits in its body's frame (the body's node pose, without scale).
    static btTransform MemberLocal(const Node& bodyNode, const Collider& collider) {
        const Node& node = *collider.GetNode();
        Quaternion toBody = Quaternion::Inverse(bodyNode.Rotation());
        Quaternion rotation = node.Rotation();
        Vector3 center = node.Position() + rotation * Vector3::Scale(collider.Center(), node.LossyScale());
        return btTransform(ToBt(toBody * rotation), ToBt(toBody * (center - bodyNode.Position())));
    }

    // Builds one rigid body from the given solids. A single solid on the body's own node with no
    // centre offset is used directly; all else goes into a compound, whose child transforms carry
    // offsets and other nodes. With no solids, or none that gives a shape, the body exists but is
    // kept out of collisions and queries.
    void AddBody(Node* node, Rigidbody* body, const std::vector<Collider*>& solids) {
        PhysicsObject* object = NewObject(node, node->Layer());
        object->body = body;
        object->motion = body->isKinematic_ ? Motion::Kinematic : Motion::Dynamic;
        bool moving = object->motion == Motion::Dynamic;
        btCollisionShape* root = nullptr;
        if (solids.size() == 1 && solids.front()->GetNode() == node &&
            solids.front()->Center() == Vector3::Zero()) {
            if (auto shape = BuildShape(*solids.front(), object->scale, moving, *object)) {
                object->colliders = solids;
                root = shape.get();
                object->shapes.push_back(std::move(shape));
            }
        }
        if (!root && !solids.empty()) {
            auto compound = std::make_unique<btCompoundShape>();
            // Children, colliders and members are added together, and a collider without a shape
            // is left out of all three. FollowMembers and ColliderAt rely on the same index in
            // each.
            for (Collider* collider : solids) {
                Node* owner = collider->GetNode();
                auto shape = BuildShape(*collider, owner == node ? object->scale : owner->LossyScale(),
                                        moving, *object);
                if (!shape) continue;
                btTransform local = MemberLocal(*node, *collider);
                compound->addChildShape(local, shape.get());
                object->colliders.push_back(collider);
                object->members.push_back(
                    MemberPose{owner, owner->TransformVersion(), owner->LossyScale(), local});
                object->shapes.push_back(std::move(shape));
                // Recorded both ways: from the member to its body, so that a change of the member
                // rebuilds the body, and from the body to its members, so that they are built
                // again when the body goes.
                if (owner != node) {
                    memberOwner[owner] = node;
                    auto& list = membersOf[node];
                    if (std::find(list.begin(), list.end(), owner) == list.end()) list.push_back(owner);
                }
            }
            object->compound = true;
            root = compound.get();
            // Added after its children, because FollowMembers takes the last shape as the
            // compound.
            object->shapes.push_back(std::move(compound));
        }
        if (!root) {
            // A body without solid colliders still moves; it just touches nothing.
            object->shapes.push_back(std::make_unique<btEmptyShape>());
            root = object->shapes.back().get();
        }
        float mass = moving ? body->mass_ : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (moving) {
            // There is no shape to compute an inertia from, so the mass is used for each axis;
            // Bullet treats a zero inertia as unable to turn.
            if (object->colliders.empty())
                inertia = btVector3(mass, mass, mass);
            else
                root->calculateLocalInertia(mass, inertia);
        }
        // No motion state is given, so poses are exchanged directly through the body's world
        // transform in SyncTransforms and PullBodies.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, root, inertia);
        info.m_friction = 0.6f;
        info.m_startWorldTransform = PoseOf(*object);
        auto rigid = std::make_unique<btRigidBody>(info);
        object->rigid = rigid.get();
        object->object = std::move(rigid);
        if (!moving) {
            object->rigid->setCollisionFlags(object->rigid->getCollisionFlags() |
                                             btCollisionObject::CF_KINEMATIC_OBJECT);
            object->rigid->setActivationState(DISABLE_DEACTIVATION);
        } else {
            // Small fast bodies (thrown bags) would tunnel through thin walls between two steps.
            btVector3 low, high;
            root->getAabb(btTransform::getIdentity(), low, high);
            btVector3 half = (high - low) * 0.5f;
            // A cube with edge 0.2 has a half size of 0.1: Bullet starts sweeping once it moves
            // more than 0.05 in a step, using a sphere of radius 0.09. At steps of 0.02 seconds
            // that is above 2.5 units per second.
            float smallest = std::max(0.001f, static_cast<float>(half[half.minAxis()]));
            object->rigid->setCcdMotionThreshold(smallest * 0.5f);
            object->rigid->setCcdSweptSphereRadius(smallest * 0.9f);
        }
        AddToWorld(object);
        // The broadphase handle exists only after AddToWorld, so the empty body is shut out of
        // collisions here and not through the mask passed there.
        if (object->colliders.empty()) {
            object->rigid->getBroadphaseHandle()->m_collisionFilterMask = 0;
            object->rigid->getBroadphaseHandle()->m_collisionFilterGroup = 0;
        }
        // The new Bullet body knows nothing of the component's velocity, constraints or drag, so
        // all of it is pushed now. This follows AddToWorld because Bullet gives a body the world's
        // gravity as it joins, which would overwrite the zero of one that does not use gravity.
        body->stateDirty_ = true;
        PushBody(*object);
    }

    // Returned in component order, which thereby becomes the order of compound children.
    static std::vector<Collider*> CollidersInWorld(const Node& node) {
        std::vector<Collider*> colliders;
        for (const auto& component : node.Components())
            if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->inWorld_)
                colliders.push_back(collider);
        return colliders;
    }

    // A descendant's solid collider is part of the body when it shares the body's layer; one on another
    // layer keeps its own object (moving with its node), so layer masks still tell them apart.
    static bool JoinsBody(const Collider& collider, const Node& bodyNode) {
        return !collider.IsTrigger() && collider.GetNode()->Layer() == bodyNode.Layer();
    }

    // The body's solid colliders: its node's, then those of descendants down to the next body, depth first.
    static void CollectMembers(const Node& node, const Node& bodyNode, std::vector<Collider*>& solids) {
        for (int i = 0; i < node.ChildCount(); ++i) {
            const Node& child = *node.GetChild(i);
            bool ownBody = false;
            for (const auto& component : child.Components())
                if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->inWorld_)
                    ownBody = true;
            // Skips the whole subtree and not just the child: whatever lies below belongs to that
            // nearer body.
            if (ownBody) continue;
            for (Collider* collider : CollidersInWorld(child))
                if (JoinsBody(*collider, bodyNode)) solids.push_back(collider);
            // bodyNode stays the same all the way down, so layers are compared with the body's
            // node and not with the parent.
            CollectMembers(child, bodyNode, solids);
        }
    }

    // Decides what becomes of each collider on the node. With a body here, solids go into it,
    // along with joining ones from below, and triggers stand alone. Without one, a solid that
    // joins an ancestor's body is left to that body's own build, and the rest stand alone. A node
    // without colliders or a body builds nothing.
    void Build(Node* node) {
        std::vector<Collider*> colliders = CollidersInWorld(*node);
        Rigidbody* body = nullptr;
        for (const auto& component : node->Components())
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
                rigidbody && rigidbody->inWorld_) {
                // The first body in component order counts; further ones on the same node get no
                // Bullet object.
                body = rigidbody;
                break;
            }
        if (body) {
            std::vector<Collider*> solids;
            for (Collider* collider : colliders)
                if (!collider->IsTrigger()) solids.push_back(collider);
            CollectMembers(*node, *node, solids);
            AddBody(node, body, solids);
        }
        // Triggers beside the body count it as their owner, the same answer SyncTransforms gets
        // when it looks from the node itself.
        Rigidbody* owner = body ? body : OwnerBody(node->Parent());
        for (Collider* collider : colliders) {
            if (body && !collider->IsTrigger()) continue;
            if (!body && owner && JoinsBody(*collider, *owner->GetNode())) continue;  // in the owner's shape
            // A collider under a body moves whenever the body does, so it starts as kinematic and
            // saves the rebuild its first move would cost.
            AddStandalone(node, collider, owner,
                          owner || collider->movedByCode_ ? Motion::Kinematic : Motion::Static);
        }
    }

    // Builds what is queued, batch by batch, until nothing is left.
    void RebuildDirty() {
        while (!dirty.empty()) {
            std::vector<Handle<Node>> batch;
            batch.swap(dirty);
            for (Handle<Node>& handle : batch) {
                Node* node = handle.Get();
                // A node may be queued several times, or have died since. An entry in byNode means
                // it was already built in this round. A member node gets no entry, but building it
                // twice does nothing.
                if (!node || byNode.count(node)) continue;
                Build(node);
            }
        }
    }

    // --- Following nodes ---

    void SyncTransforms() {
        RebuildDirty();
        // Rebuilds are put off until the loop is over, because Changed removes entries from
        // objects and reorders it.
        std::vector<Node*> changed;
        changed.swap(changedScratch);
        for (PhysicsObject* object : objects) {
            Node* node = object->node;
            // Tested before the version, since a new layer does not show in the node's transform.
            if (node->Layer() != object->layer) {
                changed.push_back(node);
                continue;
            }
            // Also before the version: a child can move within its body while the body's own node
            // stays where it is.
            if (!object->members.empty() && !FollowMembers(*object)) {
                changed.push_back(node);
                continue;
            }
            if (node->TransformVersion() == object->version) continue;
            object->version = node->TransformVersion();
            // A collider moved under a body (or out from under one) changes which object it belongs to.
            // Its owner is looked up from its own node, as when it was built: a trigger beside a body on
            // the same node belongs to that body, and looking from the parent would rebuild it every step.
            if (!object->body && (object->owner != nullptr || node->Parent()) &&
                OwnerBody(node) != object->owner) {
                changed.push_back(node);
                continue;
            }
            Vector3 scale = node->LossyScale();
            // Shapes have the scale built in. The limit is on the squared length, so differences
            // up to 0.00001 are taken as rounding.
            if ((scale - object->scale).SqrMagnitude() > 1e-10f) {
                changed.push_back(node);
                continue;
            }
            if (object->motion == Motion::Static) {
                // Moved by code, a tween or an animation: from now on it is treated as kinematic.
                for (Collider* collider : object->colliders)
                    collider->movedByCode_ = true;
                // The mark stays on the collider, so Build makes it kinematic and later moves take
                // the short path below.
                changed.push_back(node);
                continue;
            }
            btTransform pose = PoseOf(*object);
            object->object->setWorldTransform(pose);
            // Code moved the node of a simulated body. Its interpolated pose is set as well so
            // that nothing of the old place remains, and the body is woken so that it reacts to
            // its new surroundings.
            if (object->motion == Motion::Dynamic) {
                object->rigid->setInterpolationWorldTransform(pose);
                object->rigid->activate(true);
            }
            // Forced box updates are switched off, and a query may come before the next step, so
            // the moved box is refreshed here.
            world.updateSingleAabb(object->object.get());
        }
        // A node may be listed more than once; the second pass finds nothing to drop and only
        // queues it again.
        for (Node* node : changed)
            Changed(node);
        // Hands the storage back empty for the next call.
        changed.clear();
        changed.swap(changedScratch);
        RebuildDirty();
    }

    // Positions count as the same within 0.000001 units. The absolute value is needed because q
    // and -q are the same rotation, with a dot product of -1.
    static bool SamePose(const btTransform& a, const btTransform& b) {
        return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
               std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
    }

    // Moves the compound children whose nodes moved within the body. False when the body must be built
    // again: a member changed scale, layer or body.
    bool FollowMembers(PhysicsObject& object) {
        auto* compound = static_cast<btCompoundShape*>(object.shapes.back().get());
        bool moved = false;
        for (std::size_t i = 0; i < object.members.size(); ++i) {
            MemberPose& member = object.members[i];
            // The body's own node cannot move within the body; a change of its scale or of a
            // collider's centre leads to a rebuild instead.
            if (member.node == object.node || member.node->TransformVersion() == member.version) continue;
            member.version = member.node->TransformVersion();
            // The shape was built for this layer, body and scale, so a difference in one of them
            // cannot be mended by moving the child.
            if (member.node->Layer() != object.layer || OwnerBody(member.node) != object.body ||
                (member.node->LossyScale() - member.scale).SqrMagnitude() > 1e-10f)
                return false;
            btTransform local = MemberLocal(*object.node, *object.colliders[i]);
            // When the whole body moves, its members get new versions too, but their place in the
            // body stays the same and the compound needs no work.
            if (SamePose(local, member.local)) continue;
            member.local = local;
            // Passing false puts off the compound's box, which is then computed once after the
            // loop however many children moved.
            compound->updateChildTransform(static_cast<int>(i), local, false);
            moved = true;
        }
        if (moved) {
            compound->recalculateLocalAabb();
            world.updateSingleAabb(object.object.get());
        }
        return true;
    }

    // Hands the component's state to Bullet when it has changed since the last push. Drag 1
    // becomes a damping of 1 - e^-1 = 0.632; Bullet keeps 0.368^t of the velocity after t seconds,
    // about 0.98 for a step of 0.02. Forces and sleep or wake requests are used up by the push, so
    // they act once.
    void PushBody(PhysicsObject& object) {
        Rigidbody& body = *object.body;
        if (!body.stateDirty_) return;
        body.stateDirty_ = false;
        btRigidBody& rigid = *object.rigid;
        RigidbodyConstraints c = body.constraints_;
        // A frozen axis gets factor 0 and a free one 1; Bullet multiplies forces and impulses by
        // these.
        auto free = [&](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
        btVector3 linear(free(RigidbodyConstraints::FreezePositionX),
                         free(RigidbodyConstraints::FreezePositionY),
                         free(RigidbodyConstraints::FreezePositionZ));
        btVector3 angular(free(RigidbodyConstraints::FreezeRotationX),
                          free(RigidbodyConstraints::FreezeRotationY),
                          free(RigidbodyConstraints::FreezeRotationZ));
        rigid.setLinearFactor(linear);
        rigid.setAngularFactor(angular);
        // A kinematic body follows its node, so velocity, gravity, drag and forces are not handed
        // over.
        if (object.motion != Motion::Dynamic) return;
        // Multiplied by the factors so that a velocity set on a frozen axis does not get in.
        rigid.setLinearVelocity(ToBt(body.velocity_) * linear);
        rigid.setAngularVelocity(ToBt(body.angularVelocity_) * angular);
        int flags = rigid.getFlags();
        if (body.useGravity_) {
            rigid.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(ToBt(gravity));
        } else {
            // Without this flag the next change of the world's gravity would also be given to a
            // body that does not use it.
            rigid.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(btVector3(0, 0, 0));
        }
        // Drag is a damping rate per second; Bullet wants the fraction lost per second.
        rigid.setDamping(1.0f - std::exp(-body.drag_), 1.0f - std::exp(-body.angularDrag_));
        rigid.applyCentralForce(ToBt(body.pendingForce_));
        rigid.applyTorque(ToBt(body.pendingTorque_));
        rigid.applyTorqueImpulse(ToBt(body.pendingTorqueImpulse_));
        // Cleared as they are handed over; otherwise the next push would apply them again.
        body.pendingForce_ = body.pendingTorque_ = body.pendingTorqueImpulse_ = Vector3::Zero();
        // Comes last, after velocities and forces are set. If both were requested, sleep wins.
        if (body.sleepRequested_) {
            rigid.setActivationState(ISLAND_SLEEPING);
        } else if (body.wakeRequested_) {
            rigid.activate(true);
        }
        body.sleepRequested_ = body.wakeRequested_ = false;
    }

    // Copies the result of the step into nodes and components. Kinematic bodies are left out
    // because their nodes lead. A sleeping body only has its flag updated, so its node stays
    // untouched and its version does not change.
    void PullBodies() {
        for (PhysicsObject* object : objects) {
            if (object->motion != Motion::Dynamic || !object->body) continue;
            Rigidbody& body = *object->body;
            btRigidBody& rigid = *object->rigid;
            body.sleeping_ = !rigid.isActive();
            if (body.sleeping_ || body.stateDirty_) continue;
            const btTransform& pose = rigid.getWorldTransform();
            // The Bullet pose is the node's pose as it stands, since bodies have no offset.
            object->node->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            // Without this the next sync would take our own write for a move by code, and would
            // place and wake the body at every step.
            object->version = object->node->TransformVersion();
            body.velocity_ = FromBt(rigid.getLinearVelocity());
            body.angularVelocity_ = FromBt(rigid.getAngularVelocity());
        }
    }

    // --- Contacts ---

    bool WasTouching(std::int64_t idA, std::int64_t idB) const {
        // The comparison looks at the ids only, so empty handles are enough for the key.
        TouchingPair key{idA, idB, {}, {}, false};
        return std::binary_search(touching.begin(), touching.end(), key);
    }

    // Fills the scratch with this step's enters and exits and their contact points.
    void CollectContacts(DeliveryScratch& out) {
        std::vector<PendingContact>& events = out.events;
        std::vector<Contact> contacts;
        contacts.swap(contactScratch);
        contacts.clear();
        int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            int count = manifold->getNumContacts();
            // Bullet keeps manifolds for pairs whose boxes overlap, even while the shapes have no
            // contact.
            if (count == 0) continue;
            const PhysicsObject* object0 = ObjectOf(manifold->getBody0());
            const PhysicsObject* object1 = ObjectOf(manifold->getBody1());
            if (!object0 || !object1) continue;
            for (int p = 0; p < count; ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                Collider* first = object0->ColliderAt(point.m_index0);
                Collider* second = object1->ColliderAt(point.m_index1);
                if (!first || !second || first == second) continue;
                bool trigger = first->IsTrigger() || second->IsTrigger();
                // A solid pair the solver pushed apart touched, even if it ends the step just apart.
                bool penetrating = point.getDistance() < 0 || (!trigger && point.getAppliedImpulse() > 0);
                // Ordering by id gives a pair the same key whichever way round Bullet lists it;
                // swap remembers the original order for the normals.
                bool swap = second->InstanceId() < first->InstanceId();
                Collider* a = swap ? second : first;
                Collider* b = swap ? first : second;
                // Neighbouring points of one pair extend the last run. Four points between the
                // same two colliders give one run with count 4; if pairs X and Y alternate as X,
                // Y, X there are three runs, joined after the sort.
                if (!contacts.empty()) {
                    Contact& last = contacts.back();
                    if (last.manifold == manifold && last.a == a && last.b == b &&
                        last.firstPoint + last.pointCount == p) {
                        ++last.pointCount;
                        last.penetrating = last.penetrating || penetrating;
                        continue;
                    }
                }
                contacts.push_back(Contact{a->InstanceId(), b->InstanceId(), a, b, trigger, penetrating, swap,
                                           manifold, p, 1});
            }
        }
        std::sort(contacts.begin(), contacts.end());

        std::vector<TouchingPair> now;
        now.swap(touchingScratch);
        now.clear();
        // The index moves on inside the body, past all the runs of the pair just handled.
        for (std::size_t i = 0; i < contacts.size();) {
            const Contact& merged = contacts[i];
            bool penetrating = merged.penetrating;
            std::size_t j = i + 1;
            for (; j < contacts.size() && contacts[j].idA == merged.idA && contacts[j].idB == merged.idB; ++j)
                penetrating = penetrating || contacts[j].penetrating;
            std::size_t first = i;
            i = j;
            bool was = WasTouching(merged.idA, merged.idB);
            // Triggers touch exactly while the shapes overlap; a solid contact lasts while Bullet keeps
            // its points, so a resting body does not enter again and again.
            bool touches = penetrating || (!merged.trigger && was);
            // A solid pair that is near but neither overlaps nor was pushed is no contact yet; its
            // enter waits for the step in which it touches.
            if (!touches) continue;
            // contacts is sorted by the same ids, so now comes out sorted, as the binary searches
            // here and in the next step require.
            now.push_back(TouchingPair{merged.idA, merged.idB, merged.a, merged.b, merged.trigger});
            // Still touching: remembered for the next step, but not reported again.
            if (was) continue;
            // Only a beginning contact hands its points on.
            std::size_t firstPoint = out.points.size();
            for (std::size_t k = first; k < j; ++k)
                AppendPoints(contacts[k], out.points);
            // A pair can be spread over several runs; the velocities are taken from the objects of
            // the first.
            const Contact& run = contacts[first];
            const PhysicsObject* object0 = ObjectOf(run.manifold->getBody0());
            const PhysicsObject* object1 = ObjectOf(run.manifold->getBody1());
            events.push_back(PendingContact{
                merged.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, merged.a,
                merged.b, firstPoint, out.points.size() - firstPoint,
                run.swap ? object1->Velocity() : object0->Velocity(),
                run.swap ? object0->Velocity() : object1->Velocity()});
        }
        // Only triggers report an exit. A solid pair that parted simply drops out of touching, so
        // it can enter again later.
        for (const TouchingPair& pair : touching) {
            if (!pair.trigger || std::binary_search(now.begin(), now.end(), pair)) continue;
            // A collider that left the world (disabled, destroyed) gets no exit.
            Collider* a = pair.a.Get();
            Collider* b = pair.b.Get();
            if (!a || !b || !a->inWorld_ || !b->inWorld_) continue;
            events.push_back(PendingContact{ContactEvent::TriggerExit, pair.a, pair.b, 0, 0, {}, {}});
        }
        // The new pairs take over, and the old list's storage goes back for the next step.
        touching.swap(now);
        touchingScratch.swap(now);
        contactScratch.swap(contacts);
    }

    // The run's points as A sees them: the normal towards A.
    static void AppendPoints(const Contact& run, std::vector<ContactPoint>& points) {
        const PhysicsObject* object0 = ObjectOf(run.manifold->getBody0());
        const PhysicsObject* object1 = ObjectOf(run.manifold->getBody1());
        // The slower side's surface: a speculative contact of a fast body starts a gap away.
        bool onSecond = object1->Velocity().SqrMagnitude() <= object0->Velocity().SqrMagnitude();
        // The points are read straight from the manifold, so this has to run before another step
        // changes it.
        for (int p = run.firstPoint; p < run.firstPoint + run.pointCount; ++p) {
            const btManifoldPoint& point = run.manifold->getContactPoint(p);
            Vector3 normal = FromBt(point.m_normalWorldOnB);  // from object1 towards object0
            Vector3 at = FromBt(onSecond ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
            // The normal points to object 0. When A is object 1 it is turned round, so stored
            // points are all seen from A.
            points.push_back(ContactPoint{at, run.swap ? normal * -1.0f : normal, point.getDistance()});
        }
    }

    // Must hold on both sides at the time of the call, not just when the contact was found.
    static bool Live(const Handle<Collider>& handle) {
        Collider* collider = handle.Get();
        return collider && collider->inWorld_ && IsUsable(collider);
    }

    // Tells one side of a contact about the other; Simulate calls it once per side. Fills the
    // shared Collision for an enter between solids, lists the receivers, then calls them one by
    // one while both sides remain alive.
    static void Deliver(const PendingContact& contact, bool toA, DeliveryScratch& scratch) {
        const Handle<Collider>& self = toA ? contact.a : contact.b;
        const Handle<Collider>& other = toA ? contact.b : contact.a;
        if (!Live(self) || !Live(other)) return;
        Collision& collision = scratch.collision;  // emptied, its contact storage kept
        collision.OtherCollider = nullptr;
        collision.OtherNode = nullptr;
        collision.OtherRigidbody = nullptr;
        collision.Contacts.clear();
        collision.RelativeVelocity = Vector3::Zero();
        // Trigger hooks get only the other collider, so the details are filled in for solids
        // alone.
        if (contact.event == ContactEvent::CollisionEnter) {
            collision.OtherCollider = other.Get();
            collision.OtherNode = other->GetNode();
            collision.OtherRigidbody = other->AttachedRigidbody();
            auto first = scratch.points.begin() + static_cast<std::ptrdiff_t>(contact.firstPoint);
            // Copied, because the normals may be turned for B while the shared list keeps A's
            // view.
            collision.Contacts.assign(first, first + static_cast<std::ptrdiff_t>(contact.pointCount));
            if (!toA)
                for (ContactPoint& point : collision.Contacts)
                    point.Normal = point.Normal * -1.0f;
            // If A falls with (0, -5, 0) onto still ground B, then A is told (0, 5, 0) and B (0,
            // -5, 0).
            collision.RelativeVelocity =
                toA ? contact.velocityB - contact.velocityA : contact.velocityA - contact.velocityB;
        }
        // The collider's node hears of it, and the node of the body it belongs to.
        Node* node = self->GetNode();
        // Listed before the first call, since a callback may add or remove components and disturb
        // the lists being walked.
        std::vector<Handle<Component>>& receivers = scratch.receivers;
        receivers.clear();
        for (const auto& component : node->Components())
            receivers.emplace_back(component.get());
        // When the collider sits on the body's own node, its components are listed already and
        // must not hear of it twice.
        if (Rigidbody* body = self->AttachedRigidbody(); body && body->GetNode() != node)
            for (const auto& component : body->GetNode()->Components())
                receivers.emplace_back(component.get());
        for (const Handle<Component>& handle : receivers) {
            // Any earlier callback may have destroyed either side or this receiver.
            if (!Live(self) || !Live(other)) return;
            Component* receiver = handle.Get();
            // Checked right before the call, so a component that an earlier callback disabled or
            // destroyed is passed over.
            if (!receiver || receiver->IsPendingDestroy() || !receiver->Enabled()) continue;
            // Indexed by the value of ContactEvent, so the names must stay in the order of that
            // enum.
            static constexpr const char* HookNames[] = {"OnTriggerEnter", "OnTriggerExit",
                                                        "OnCollisionEnter"};
            GameCallback::Run(receiver, HookNames[static_cast<int>(contact.event)], [&] {
                switch (contact.event) {
                    case ContactEvent::TriggerEnter:
                        receiver->OnTriggerEnter(*other.Get());
                        break;
                    case ContactEvent::TriggerExit:
                        receiver->OnTriggerExit(*other.Get());
                        break;
                    case ContactEvent::CollisionEnter:
                        receiver->OnCollisionEnter(collision);
                        break;
                }
            });
        }
    }
};

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders of scenes torn down at exit still report to it.
    static PhysicsWorld* world = [] {
        auto* created = new PhysicsWorld();
        // The step is registered when the world is first asked for, so it runs once per fixed step
        // from then on and not before.
        Engine::AddSystem(FramePhase::FixedStep, [created] { created->Simulate(Time::DeltaTime()); });
        return created;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::NodeChanged(Node* node) {
    impl_->Changed(node);
}

// Called when a body joins, leaves or must be rebuilt. Unlike NodeChanged it also looks below the
// node, because the colliders there may change owner.
void PhysicsWorld::BodyChanged(Node* node) {
    impl_->Changed(node);
    // Colliders below that stood on their own may now belong to this body, or no longer do.
    std::vector<Node*> stack;
    for (int i = 0; i < node->ChildCount(); ++i)
        stack.push_back(node->GetChild(i));
    while (!stack.empty()) {
        Node* current = stack.back();
        stack.pop_back();
        // Only nodes with objects of their own need this. Those that were part of an outer body's
        // shape were queued when Changed invalidated that body. The nodes themselves stay put, so
        // the walk is not disturbed.
        if (impl_->byNode.count(current)) impl_->Invalidate(current);
        for (int i = 0; i < current->ChildCount(); ++i)
            stack.push_back(current->GetChild(i));
    }
}

// Runs one step. The order is fixed: sync before push, so that rebuilt bodies take part; pull
// before contacts, so that callbacks see the new poses; and all contacts collected before the
// first callback, which may move or destroy anything.
void PhysicsWorld::Simulate(float seconds) {
    if (seconds <= 0) return;
    Impl& impl = *impl_;
    impl.SyncTransforms();
    for (PhysicsObject* object : impl.objects) {
        if (!object->body) continue;
        impl.PushBody(*object);
        // Read after the push and before the step, so it includes velocities that code has just
        // set but not what the impact does to them.
        object->velocityBefore = FromBt(object->rigid->getLinearVelocity());
    }
    // With zero sub-steps Bullet takes one step of exactly this length instead of dividing time
    // into steps of its own.
    impl.world.stepSimulation(seconds, 0, seconds);
    impl.PullBodies();
    DeliveryScratch scratch;
    // The buffers are held locally during the callbacks, so a nested step finds a set of its own
    // and cannot change the list walked below.
    std::swap(scratch, impl.deliveryScratch);
    scratch.events.clear();
    scratch.points.clear();
    impl.CollectContacts(scratch);
    // Enters come before exits, both in order of instance ids, and A hears of a contact before B.
    for (const PendingContact& contact : scratch.events) {
        Impl::Deliver(contact, true, scratch);
        Impl::Deliver(contact, false, scratch);
    }
    scratch.events.clear();  // drops the handles now, keeps the storage for the next step
    scratch.receivers.clear();
    std::swap(scratch, impl.deliveryScratch);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& outHit) {
    float length = direction.Magnitude();
    float distance = std::min(maxDistance, MaxQueryDistance);
    // Written as a negation so that NaN is refused along with zero and negative distances. A
    // direction of almost no length has no heading to follow.
    if (length < 1e-12f || !(distance > 0)) return false;
    impl_->SyncTransforms();
    // Dividing by the length lets callers pass any direction: (0, 0, 2) with distance 10 is scaled
    // by 5 and ends 10 units away.
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * (distance / length));
    ClosestRay callback(from, to, QueryFilter{layerMask, impl_->HitsTriggers(triggers)});
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    const PhysicsObject* object = ObjectOf(callback.m_collisionObject);
    Collider* collider = object->ColliderAt(callback.child);
    if (!IsUsable(collider)) return false;
    // The fraction is relative to the capped distance: 0.25 of a ray of 10 units is a hit at 2.5.
    // An infinite maximum counts as 100000.
    outHit = RaycastHit{FromBt(callback.m_hitPointWorld),
                        FromBt(callback.m_hitNormalWorld.normalized()),
                        callback.m_closestHitFraction * distance,
                        collider,
                        collider->GetNode(),
                        collider->GetNode()->Layer()};
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    float length = direction.Magnitude();
    float distance = std::min(maxDistance, MaxQueryDistance);
    if (length < 1e-12f || !(distance > 0)) return hits;
    impl_->SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * (distance / length));
    AllRays callback(from, to, QueryFilter{layerMask, impl_->HitsTriggers(triggers)});
    impl_->world.rayTest(from, to, callback);
    // Bullet reports hits in no useful order, hence the sort once repeats are merged.
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        const PhysicsObject* object = ObjectOf(callback.m_collisionObjects[i]);
        Collider* collider = object->ColliderAt(callback.children[i]);
        if (!IsUsable(collider)) continue;
        RaycastHit hit{FromBt(callback.m_hitPointWorld[i]),
                       FromBt(callback.m_hitNormalWorld[i].normalized()),
                       callback.m_hitFractions[i] * distance,
                       collider,
                       collider->GetNode(),
                       collider->GetNode()->Layer()};
        // A mesh reports every triangle it crosses; keep the nearest per collider.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const RaycastHit& h) { return h.HitCollider == collider; });
        // A ray through a closed mesh may hit triangles at 3 and at 5; the entry at 3 stays,
        // whichever came first.
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.Distance < same->Distance)
            *same = hit;
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers,
                              RaycastHit& outHit) {
    float length = direction.Magnitude();
    float distance = std::min(maxDistance, MaxQueryDistance);
    // A radius of zero, below zero or NaN is refused, in the same way as the distance.
    if (length < 1e-12f || !(distance > 0) || !(radius > 0)) return false;
    impl_->SyncTransforms();
    btSphereShape sphere(radius);
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * (distance / length));
    ClosestSweep callback(from, to, QueryFilter{layerMask, impl_->HitsTriggers(triggers)});
    // Only the position changes between the two transforms; a sphere needs no rotation.
    impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit()) return false;
    const PhysicsObject* object = ObjectOf(callback.m_hitCollisionObject);
    Collider* collider = object->ColliderAt(callback.child);
    if (!IsUsable(collider)) return false;
    // The distance is how far the sphere's centre travelled, not how far the touched point lies
    // from the origin.
    outHit = RaycastHit{FromBt(callback.m_hitPointWorld),
                        FromBt(callback.m_hitNormalWorld.normalized()),
                        callback.m_closestHitFraction * distance,
                        collider,
                        collider->GetNode(),
                        collider->GetNode()->Layer()};
    return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& found) {
    // Cleared before the radius check, so a refused query does not leave the caller with old
    // results.
    found.clear();
    if (!(radius > 0)) return;
    impl_->SyncTransforms();
    btSphereShape sphere(radius);
    // Lives only for this call and never joins the world, so it needs no removal. Its user pointer
    // stays null.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector callback(&query, QueryFilter{layerMask, impl_->HitsTriggers(triggers)}, found);
    impl_->world.contactTest(&query, callback);
    std::erase_if(found, [](Collider* collider) { return !IsUsable(collider); });
    // Sorting by id gives the stable order and also puts the repeats of a collider side by side,
    // which std::unique needs.
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

Vector3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // Kept here too, because PushBody gives this value to bodies that turn gravity on or are built
    // later.
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet updates only awake bodies; sleeping ones must fall the new way too once woken.
    for (PhysicsObject* object : impl_->objects)
        if (object->motion == Motion::Dynamic && object->body && object->body->useGravity_)
            object->rigid->setGravity(ToBt(gravity));
}

bool PhysicsWorld::QueriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}

// Sets both halves of the matrix so that it stays symmetrical: separating 3 and 8 clears bit 8 of
// row 3 and bit 3 of row 8. With both layers equal the same bit is written twice.
void PhysicsWorld::SetLayersCollide(int layer1, int layer2, bool collide) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Layer collision between {} and {}: layers are 0..31", layer1, layer2);
        return;
    }
    auto set = [&](int row, int column) {
        if (collide)
            impl_->layerRows[row] |= 1u << column;
        else
            impl_->layerRows[row] &= ~(1u << column);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    RejoinAll();
}

// Takes the rows as they are. If only one half of a pair is cleared, PairFilter still refuses the
// pair, but LayersCollide answers by the row it is asked for.
void PhysicsWorld::SetCollisionMatrix(const std::array<std::uint32_t, 32>& rows) {
    impl_->layerRows = rows;
    RejoinAll();
}

void PhysicsWorld::RejoinAll() {
    // Existing pairs were filtered with the old matrix: every object joins again.
    std::vector<Node*> nodes;
    // Copied first, because NodeChanged removes objects from the list. A node with several objects
    // appears several times, which only queues it again.
    for (PhysicsObject* object : impl_->objects)
        nodes.push_back(object->node);
    for (Node* node : nodes)
        NodeChanged(node);
}

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const {
    // Unknown layers collide with nothing; unlike the setter, this does not log.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (impl_->layerRows[layer1] >> layer2) & 1u;
}

}  // namespace platform
