/*
 * Runs each facility's registration function once, on the first call.
 */
#include "platform/res/EngineComponents.h"

namespace platform {

void EngineComponents::RegisterAll() {
    // Those functions must not look anything up in ComponentRegistry: that would re-enter this
    // initialiser, which is undefined behaviour.
    static const bool registered = [] {
        RegisterPhysicsComponents();
        RegisterAnimComponents();
        RegisterUiComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace platform
