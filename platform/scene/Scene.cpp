/*
 * Looks up nodes among a scene's roots by index, path or name, trying roots in order and returning
 * null when nothing matches.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Node.h"

namespace platform {
namespace {

Node* FindActiveByName(Node* node, std::string_view name) {
    // An inactive node ends the search of its whole subtree, children included.
    if (!node->ActiveInHierarchy()) return nullptr;
    if (node->Name() == name) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FindActiveByName(node->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
    static std::uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
}

// Defined here, where Node is a complete type, because destroying roots_ deletes the nodes.
Scene::~Scene() = default;

Node* Scene::GetRoot(int index) const {
    if (index < 0 || index >= RootCount()) return nullptr;
    return roots_[index].get();
}

std::vector<Node*> Scene::Roots() const {
    std::vector<Node*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_)
        roots.push_back(root.get());
    return roots;
}

Node* Scene::FindByPath(std::string_view path, bool includeInactive) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // "/Canvas/Panel/Button" has lost its leading slash by now and splits into "Canvas" and
    // "Panel/Button"; for plain "Canvas" rest is empty and the root itself matches.
    std::string_view rootName = path.substr(0, path.find('/'));
    std::string_view rest =
        rootName.size() < path.size() ? path.substr(rootName.size() + 1) : std::string_view{};
    for (const auto& root : roots_) {
        if (root->Name() != rootName) continue;
        Node* found = rest.empty() ? root.get() : root->Find(rest);
        // Roots may share a name, so a miss moves on to the next one.
        if (found && (includeInactive || found->ActiveInHierarchy())) return found;
    }
    return nullptr;
}

Node* Scene::FindByName(std::string_view name) const {
    for (const auto& root : roots_)
        if (Node* found = FindActiveByName(root.get(), name)) return found;
    return nullptr;
}

}  // namespace platform
