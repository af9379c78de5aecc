/*
 * Keeps a shared list of handles to enabled lights, in the order they were enabled, and picks the
 * main one from the front.
 */
#include "platform/render/Light.h"

#include "platform/scene/Handle.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

std::vector<Handle<Light>>& Registry() {
    static std::vector<Handle<Light>> lights;
    return lights;
}

}  // namespace

Light* Light::Main() {
    auto& registry = Registry();
    // Handles to destroyed lights yield null; erasing them first lets the loop dereference each
    // one.
    std::erase_if(registry, [](const Handle<Light>& light) { return !light.Get(); });
    for (const auto& handle : registry)
        if (Light* light = handle.Get(); light->IsActiveAndEnabled()) return light;
    return nullptr;
}

void Light::OnEnable() {
    Registry().emplace_back(this);
}

void Light::OnDisable() {
    std::erase(Registry(), Handle<Light>(this));
}

}  // namespace platform
