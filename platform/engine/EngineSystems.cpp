/*
 * Touches every facility listed here once, in a set sequence, so that its frame work is in place
 * before the loop needs it.
 */
#include "platform/engine/EngineSystems.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/input/Input.h"
#include "platform/net/HttpRequest.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/routine/Routines.h"
#include "platform/tween/TweenRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void EngineSystems::Install() {
    HttpRequest::InstallPolling();
    Input::Install();
    EventSystem::EnsureRegistered();
    // Called only for what the first access sets up; the result is dropped.
    PhysicsWorld::Get();
    Routines::Install();
    TweenRegistry::Instance();
    AnimationSystem::Install();
    Canvas::InstallLayout();
}

}  // namespace platform
