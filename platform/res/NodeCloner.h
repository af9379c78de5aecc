#pragma once
// Deep copies of node trees through the component registry: the work behind Resources::Instantiate and
// prefab instances in resource files. The caller brackets it with SceneManager construction.
#include <string>

namespace platform {

class Node;

class NodeCloner {
public:
    /// A copy of original under parent (null: a root of the active scene) named rootName, with the
    /// original's local pose; references into the copied tree already point into the copy.
    static Node* Clone(const Node& original, Node* parent, std::string rootName);
};

}  // namespace platform
