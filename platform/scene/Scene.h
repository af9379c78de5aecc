#pragma once
// A loaded scene: a name and the root nodes it owns. The scene manager keeps the active scene and the
// persistent scene that holds nodes kept alive across loads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// A number no other scene of this run has, so a holder can tell a replaced scene from the next.
    std::uint64_t Serial() const { return serial_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    Node* GetRoot(int index) const;
    std::vector<Node*> Roots() const;

    /// A node by "/"-separated path from one of the roots ("Canvas/Panel/Button"); inactive ones only if
    /// asked.
    Node* FindByPath(std::string_view path, bool includeInactive) const;
    /// The first active node with this name, roots in order, depth first.
    Node* FindByName(std::string_view name) const;

private:
    friend class Node;
    friend class SceneManager;

    std::string name_;
    std::uint64_t serial_;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace platform
