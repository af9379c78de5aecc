/*
 * Keeps a stack of the components whose callbacks are running and writes the log lines for
 * exceptions caught in callbacks. Scope pushes on entry and pops on exit, however the callback
 * ends, and IsRunningInside searches the stack for an object or anything beneath it.
 */
#include "platform/scene/GameCallback.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"

#include <vector>

namespace platform {
namespace {

// Components whose callbacks are on the stack right now, innermost last (handles: a callback may end
// with its component destroyed).
std::vector<Handle<Component>>& Running() {
    static std::vector<Handle<Component>> running = [] {
        std::vector<Handle<Component>> stack;
        stack.reserve(64);
        return stack;
    }();
    return running;
}

}  // namespace

GameCallback::Scope::Scope(const Component* owner) : pushed_(owner != nullptr) {
    if (pushed_) Running().emplace_back(const_cast<Component*>(owner));
}

GameCallback::Scope::~Scope() {
    // Goes by pushed_, not by the owner, which may be dead by now. Scopes nest, so the last entry
    // is this scope's own.
    if (pushed_) Running().pop_back();
}

bool GameCallback::IsRunningInside(const Object& object) {
    // Null for a component, which then matches only itself; a node also matches components running
    // on it or its descendants.
    const auto* node = dynamic_cast<const Node*>(&object);
    for (const Handle<Component>& handle : Running()) {
        const Component* component = handle.Get();
        if (!component) continue;
        if (component == &object) return true;
        if (node && component->GetNode() && component->GetNode()->IsChildOf(node)) return true;
    }
    return false;
}

void GameCallback::Report(const Component* owner, std::string_view who, std::string_view hook,
                          const char* what) {
    std::string error = what ? std::string(": ") + what : std::string();
    if (owner)
        Log::Error("Exception in {}.{} on '{}'{}", owner->TypeName(), hook,
                   owner->GetNode() ? owner->GetNode()->Path() : std::string("?"), error);
    else
        Log::Error("Exception in {} {}{}", who, hook, error);
}

}  // namespace platform
