/*
 * Resolves curve indexes to nodes, filling one handle slot per curve on first use.
 */
#include "platform/anim/AnimationBinding.h"

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Node.h"

namespace platform {

Node* AnimationBinding::Target(Node* root, const AnimationClip& clip, std::size_t index) {
    // A different root, clip or curve count discards every cached handle, so a binding serves one
    // root and clip at a time.
    if (root_.Get() != root || clip_ != &clip || targets_.size() != clip.Curves().size()) {
        root_ = root;
        clip_ = &clip;
        targets_.assign(clip.Curves().size(), Handle<Node>());
    }
    if (Node* target = targets_[index].Get()) return target;
    const std::string& path = clip.Curves()[index].Path;
    Node* target = path.empty() ? root : root->Find(path);
    targets_[index] = target;
    return target;
}

}  // namespace platform
