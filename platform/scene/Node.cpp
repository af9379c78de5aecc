/*
 * Implements the scene tree, in which a node owns its children and components and is itself owned
 * by its parent or by the scene's root list. Reparenting goes through DetachFromOwner, then
 * AttachTo or the root list, and refreshes the active state, which may run component hooks.
 * Transform setters store local values and mark the subtree's world values dirty; the world matrix
 * and rotation are recomputed on the next read, parents first. Tags are summarised upward as bit
 * masks, and stamps from one shared clock let readers notice changes.
 */
#include "platform/scene/Node.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {
// Main thread only, as the scene; starts above 0 so no version ever reads as "never seen".
std::uint64_t NextTransformStamp() {
    static std::uint64_t clock = 0;
    return ++clock;
}
}  // namespace

Node::Node(std::string name)
    : name_(std::move(name)),
      tagBit_(TagBit(tag_)),
      subtreeTags_(tagBit_),
      transformStamp_(NextTransformStamp()),
      componentsStamp_(NextTransformStamp()) {}

void Node::ComponentsChanged() {
    componentsStamp_ = NextTransformStamp();
}

std::uint64_t Node::TagBit(std::string_view tag) {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    static std::unordered_map<std::string, std::uint64_t, Hash, std::equal_to<>> bits;
    if (auto found = bits.find(tag); found != bits.end()) return found->second;
    constexpr std::size_t Shared = 63;
    // The first 63 distinct tags get bits 0 to 62 to themselves. Once 63 are known, min() gives
    // 63, so later tags share the top bit and a mask cannot tell them apart.
    std::uint64_t bit = std::uint64_t{1} << std::min(bits.size(), Shared);
    bits.emplace(std::string(tag), bit);
    return bit;
}

void Node::SetTag(std::string tag) {
    tag_ = std::move(tag);
    tagBit_ = TagBit(tag_);
    AddSubtreeTags(tagBit_);  // the old tag's bit stays until the chain is next recounted: a false alarm only
}

// Stops at the first node that already has the bits: a node's mask covers its descendants' masks,
// so the ancestors have them too.
void Node::AddSubtreeTags(std::uint64_t bits) {
    for (Node* node = this; node && (node->subtreeTags_ & bits) != bits; node = node->parent_)
        node->subtreeTags_ |= bits;
}

// Rebuilds the masks from the children's while walking up, which is how stale bits are dropped.
// The children's own masks are taken as they stand.
void Node::RecountSubtreeTags() {
    for (Node* node = this; node; node = node->parent_) {
        std::uint64_t bits = node->tagBit_;
        for (const auto& child : node->children_)
            bits |= child->subtreeTags_;
        if (bits == node->subtreeTags_) return;  // nothing changes further up
        node->subtreeTags_ = bits;
    }
}

Node::~Node() {
    DestroyComponents();
    // The subtree goes without recursion, so no depth of nesting can exhaust the stack, in the order a
    // recursive teardown would take: a node's components, then its children last to first, then the node.
    std::vector<Node*> open{this};
    while (!open.empty()) {
        Node* node = open.back();
        if (node->children_.empty()) {
            open.pop_back();
            if (node != this) delete node;  // nothing left below it: its own destructor does no more
            continue;
        }
        // From here the raw pointer in `open` owns the child, until the delete above once its own
        // children are gone.
        Node* child = node->children_.back().release();
        node->children_.pop_back();
        child->DestroyComponents();
        open.push_back(child);
    }
}

void Node::DestroyComponents() {
    // One at a time, taken out of the list first: a destructor that looks at the node (or its other
    // components) never finds a dead one.
    while (!components_.empty()) {
        std::unique_ptr<Component> component = std::move(components_.back());
        components_.pop_back();
        ComponentsChanged();
    }
}

Node* Node::Create(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(std::move(name)));
    Node* raw = node.get();
    if (parent) {
        raw->AttachTo(parent, std::move(node));
    } else {
        Scene& scene = SceneManager::ActiveScene();
        // The scene must be set before the refresh below, as a node without a scene counts as
        // inactive.
        raw->SetScene(&scene);
        scene.roots_.push_back(std::move(node));
        raw->RefreshActiveInHierarchy();
    }
    return raw;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
    bool shouldBeActive = activeSelf_ && scene_ && (parent_ ? parent_->activeInHierarchy_ : true);
    // An unchanged result ends the walk: the nodes below depend on this state, which they have
    // already taken into account.
    if (shouldBeActive == activeInHierarchy_) return;
    activeInHierarchy_ = shouldBeActive;
    // Hooks may add components or children; indexes keep this safe, and each node re-checks its state.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (activeInHierarchy_ != shouldBeActive) return;  // a hook changed our state again
        if (shouldBeActive) {
            SceneManager::OnComponentAdded(component);
        } else if (component->activeIndex_ >= 0) {
            SceneManager::SetComponentRunning(component, false);
            component->OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActiveInHierarchy();
}

void Node::RefreshPendingDestroy() {
    // Parents before children, without recursion: the subtree may be deep.
    std::vector<Node*> open{this};
    while (!open.empty()) {
        Node* node = open.back();
        open.pop_back();
        // Reads the parent's flag, which the top-down order has just updated; for the starting
        // node it must already be right.
        bool pending = node->destroyRequested_ || (node->parent_ && node->parent_->pendingDestroy_);
        node->pendingDestroy_ = pending;
        for (const auto& component : node->components_)
            component->pendingDestroy_ = pending || component->destroyRequested_;
        for (const auto& child : node->children_)
            open.push_back(child.get());
    }
}

Node* Node::Root() {
    Node* node = this;
    while (node->parent_)
        node = node->parent_;
    return node;
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* node = this; node; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

// Takes the node out of its owner's list and hands ownership to the caller, who must store it:
// dropping the result destroys the node. scene_ stays set.
std::unique_ptr<Node> Node::DetachFromOwner() {
    auto& owner = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(owner.begin(), owner.end(), [this](const auto& node) { return node.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    owner.erase(it);
    if (parent_) parent_->RecountSubtreeTags();
    parent_ = nullptr;
    return self;
}

void Node::AttachTo(Node* parent, std::unique_ptr<Node> self) {
    parent_ = parent;
    SetScene(parent->scene_);
    parent->children_.push_back(std::move(self));
    parent->AddSubtreeTags(subtreeTags_);
    MarkTransformDirty();
    // Comes last because it may run hooks, which then see the node with its parent, scene, tags
    // and dirty marks in place.
    RefreshActiveInHierarchy();
}

void Node::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetScene(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot parent '{}' under its own descendant '{}'", Path(), parent->Path());
        return;
    }
    // World values are read while the old parent is still attached; later they would be computed
    // from the new one.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    Scene* scene = scene_;
    std::unique_ptr<Node> self = DetachFromOwner();
    if (parent) {
        AttachTo(parent, std::move(self));
    } else {
        scene->roots_.push_back(std::move(self));
        MarkTransformDirty();
        RefreshActiveInHierarchy();
    }
    // What dies at the end of the frame follows the hierarchy as it is then.
    if (pendingDestroy_ || (parent && parent->pendingDestroy_)) RefreshPendingDestroy();
    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A zero parent
        // scale cannot be divided out, so the world value is used as it is.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                       divide(scale.z, parentScale.z)};
        // Also marks the transform dirty, which the direct write to localScale_ does not.
        SetPositionAndRotation(position, rotation);
    }
}

int Node::GetSiblingIndex() const {
    const auto& owner = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < owner.size(); ++i)
        if (owner[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& owner = parent_ ? parent_->children_ : scene_->roots_;
    int current = GetSiblingIndex();
    int target = std::clamp(index, 0, static_cast<int>(owner.size()) - 1);
    if (current < 0 || current == target) return;
    std::unique_ptr<Node> self = std::move(owner[current]);
    // The target index counts in the list after removal: moving A to 2 in A, B, C, D leaves B, C,
    // D and then gives B, C, A, D.
    owner.erase(owner.begin() + current);
    owner.insert(owner.begin() + target, std::move(self));
}

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        std::string_view part = path.substr(0, path.find('/'));
        // For "Arm/Hand" the first pass takes "Arm" and removes 4 characters; "Hand" has no slash
        // after it, so min() stops at the end.
        path.remove_prefix(std::min(path.size(), part.size() + 1));
        // Leading, doubled and trailing slashes are skipped.
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : node->children_)
            if (child->name_ == part) {
                // The first child of that name wins; a later sibling with the same name is not
                // tried, even if the rest of the path then fails.
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    // An empty path, or one of slashes only, finds nothing rather than this node.
    return node == this ? nullptr : const_cast<Node*>(node);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
Node* Node::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Node* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    // Built once from the names up the chain: joining at every level would copy the path per level.
    std::vector<const std::string*> names;
    std::size_t length = 0;
    for (const Node* node = this; node; node = node->parent_) {
        names.push_back(&node->name_);
        length += node->name_.size() + 1;
    }
    std::string path;
    path.reserve(length);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name != names.rbegin()) path += '/';
        path += **name;
    }
    return path;
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    if (activeInHierarchy_) SceneManager::OnComponentAdded(raw);
    return raw;
}

// --- Transform ---

void Node::MarkTransformDirty() {
    // Only this node is stamped; TransformVersion picks up changes of ancestors by walking up.
    transformStamp_ = NextTransformStamp();
    MarkWorldDirty();
}

void Node::MarkWorldDirty() const {
    // A dirty node has only dirty nodes below it, since computing a child's matrix cleans its
    // parent first; the walk can therefore stop here.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& child : children_)
        child->MarkWorldDirty();
}

// Stamps only grow, so a later change to this node or an ancestor gives a higher value than the
// one read before.
std::uint64_t Node::TransformVersion() const {
    std::uint64_t newest = transformStamp_;
    for (const Node* node = parent_; node; node = node->parent_)
        newest = std::max(newest, node->transformStamp_);
    return newest;
}

void Node::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkTransformDirty();
}

void Node::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation.Normalized();
    MarkTransformDirty();
}

void Node::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkTransformDirty();
}

void Node::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = rotation.Normalized();
    MarkTransformDirty();
}

const Matrix4x4& Node::LocalToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            worldMatrix_ = parent_->LocalToWorldMatrix() * local;
            // Composed from the rotations, not read out of the matrix, so scale does not enter
            // into it.
            worldRotation_ = parent_->Rotation() * localRotation_;
        } else {
            worldMatrix_ = local;
            worldRotation_ = localRotation_;
        }
        worldDirty_ = false;
    }
    return worldMatrix_;
}

Vector3 Node::Position() const {
    return LocalToWorldMatrix().MultiplyPoint3x4(Vector3::Zero());
}

Quaternion Node::Rotation() const {
    // Called for its side effect of bringing worldRotation_ up to date.
    LocalToWorldMatrix();
    return worldRotation_;
}

void Node::SetPosition(const Vector3& position) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Node::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

void Node::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (parent_)
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(position),
                                    Quaternion::Inverse(parent_->Rotation()) * rotation);
    else
        SetLocalPositionAndRotation(position, rotation);
}

Vector3 Node::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Node::InverseTransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(point);
}

void Node::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Node::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerAngles);
    // Multiplying on the right turns about the node's own axes; on the left, as below, about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * Rotation());
}

void Node::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion delta = Quaternion::AngleAxis(angle, axis);
    // The offset from the point and the node's rotation turn by the same delta, so the node keeps
    // its facing relative to the point. Both world values are read before either is set.
    SetPositionAndRotation(point + delta * (Position() - point), delta * Rotation());
}

void Node::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - Position();
    // The limit is a squared length: a target closer than 1e-6 units gives no usable direction,
    // and the rotation stays as it was.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace platform
