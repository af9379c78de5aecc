#pragma once
// The nodes a clip's curves write to under one animated node, found once and kept as weak handles.
// A path whose node is missing or was destroyed is looked up again on the next sample, so replaced
// children (a new pet, a swapped cloth) are picked up.
#include "platform/scene/Handle.h"

#include <vector>

namespace platform {

class AnimationClip;
class Node;

class AnimationBinding {
public:
    /// The node of curve `index` of clip under root, or null.
    Node* Target(Node* root, const AnimationClip& clip, std::size_t index);

private:
    Handle<Node> root_;
    const AnimationClip* clip_ = nullptr;
    std::vector<Handle<Node>> targets_;
};

}  // namespace platform
