#pragma once
// A scene node: name, tag, layer, active flag, transform, parent and children, and the components it owns.
// A node owns its components and children; destruction is deferred to the end of the frame
// (SceneManager::Destroy). Create nodes with Node::Create, never with new.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

enum class Space { World, Self };

class Node : public Object {
public:
    /// A new active node under parent, or a root of the active scene when parent is null.
    static Node* Create(std::string name, Node* parent = nullptr);

    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// A tag's bit for MayHoldTags: each tag its own (the first 63 met), the rest share one.
    static std::uint64_t TagBit(std::string_view tag);
    /// False when no node of this subtree has a tag of these bits, so tag searches skip it whole
    /// (true may be a false alarm, never a miss).
    bool MayHoldTags(std::uint64_t bits) const { return (subtreeTags_ & bits) != 0; }
    /// Layer 0..31.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- Hierarchy ---
    Node* Parent() const { return parent_; }
    Node* Root();
    Scene* GetScene() const { return scene_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Null when out of range.
    Node* GetChild(int index) const;
    /// worldPositionStays keeps the world pose; otherwise the local pose is kept. A null parent makes the
    /// node a root of its scene. Making a node its own descendant is refused with an error log.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Node* ancestor) const;
    /// A descendant by "/"-separated child path ("Model/Bip001/Head"), inactive nodes included; null if
    /// absent.
    Node* Find(std::string_view path) const;
    /// The first descendant with this name, depth first, inactive nodes included; null if absent.
    Node* FindDeep(std::string_view name) const;
    /// "/"-separated path from the root, for logs and the driver.
    std::string Path() const;

    // --- Components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Components still pending destruction are found until the end of their frame.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found, false, true);
        return found;
    }
    /// This node first, then descendants depth first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : children_)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, includeInactive, false);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* node = this; node; node = node->parent_)
            if (T* found = node->GetComponent<T>()) return found;
        return nullptr;
    }

    // --- Transform (left-handed, y up; angles in degrees) ---
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// Product of the local scales up the chain (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& point) const {
        return LocalToWorldMatrix().MultiplyPoint3x4(point);
    }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return Quaternion::Inverse(Rotation()) * direction;
    }
    Vector3 TransformVector(const Vector3& vector) const {
        return LocalToWorldMatrix().MultiplyVector(vector);
    }

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());

    /// Changes whenever this node's world transform may have changed (colliders and renderers follow it).
    std::uint64_t TransformVersion() const;
    /// Changes whenever a component is added to or removed from this node; unique across all nodes, so
    /// a cache keyed on it cannot mistake a new node at a freed address for the old one.
    std::uint64_t ComponentsVersion() const { return componentsStamp_; }

private:
    friend class SceneManager;
    friend class Scene;
    friend class Component;

    explicit Node(std::string name);
    void ComponentsChanged();

    template <class T>
    void CollectComponents(std::vector<T*>& found, bool includeInactive, bool selfOnly) const {
        if (!includeInactive && !activeInHierarchy_ && !selfOnly) return;
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        if (selfOnly) return;
        for (const auto& child : children_)
            child->CollectComponents(found, includeInactive, false);
    }

    void MarkTransformDirty();
    void MarkWorldDirty() const;
    void RefreshActiveInHierarchy();
    void DestroyComponents();
    /// Recomputes the pending-destruction flags of this subtree from the destroy requests up the chain.
    void RefreshPendingDestroy();
    std::unique_ptr<Node> DetachFromOwner();
    void AttachTo(Node* parent, std::unique_ptr<Node> self);
    /// Gives the chain from this node up the tag bits of a subtree that joined or changed below it.
    void AddSubtreeTags(std::uint64_t bits);
    /// Recomputes the chain's tag bits from this node up, after a subtree left it.
    void RecountSubtreeTags();
    void SetScene(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t tagBit_;
    std::uint64_t subtreeTags_;  // the tag bits of this node and its descendants (a superset of them)
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;

    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4x4 worldMatrix_;
    mutable Quaternion worldRotation_;
    // Dirty: the cached world transform is stale. A dirty node's descendants are always dirty too (a node
    // is only cleaned after its parent), so marking stops at the first node already dirty.
    mutable bool worldDirty_ = true;
    // When this node's own transform or parent last changed, on one clock for all nodes: the newest stamp
    // up the chain is the world transform's version, so a move costs the same however deep the subtree.
    std::uint64_t transformStamp_;
    std::uint64_t componentsStamp_;
};

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace platform
