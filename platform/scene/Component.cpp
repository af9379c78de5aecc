/*
 * Ties a component's enabled state and lifetime to the scene's running list and to its routines.
 * Enabling or disabling only stores a flag while the node is inactive; on an active node it also
 * tells the SceneManager. Destruction stops the routines first, then leaves the running list.
 */
#include "platform/scene/Component.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/routine/Routines.h"
#include "platform/scene/SceneManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

namespace platform {

Component::~Component() {
    // Its routines end with it, frames and all, even when no frame runs after (shutdown).
    Routines::StopAll(*this);
    // A component deleted with its node may still be listed as running.
    if (activeIndex_ >= 0) SceneManager::SetComponentRunning(this, false);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes before any hook runs, so a hook that calls SetEnabled again compares
    // against the new value.
    enabled_ = enabled;
    if (!node_ || !node_->ActiveInHierarchy()) return;
    if (enabled)
        SceneManager::OnComponentAdded(this);
    else if (activeIndex_ >= 0) {
        SceneManager::SetComponentRunning(this, false);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_ && node_->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Routines::Start(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    Routines::Stop(handle);
}
void Component::StopAllCoroutines() {
    Routines::StopAll(*this);
}

std::string Component::TypeName() const {
    if (const ComponentType* type = ComponentRegistry::Find(typeid(*this))) return type->Name();
    // typeid of a polymorphic object gives its derived class, not Component.
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "game::Door" becomes "Door"; a name without one stays
    // whole.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace platform
