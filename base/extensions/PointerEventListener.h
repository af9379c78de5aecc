#pragma once
// Forwards an element's pointer presses and releases to callbacks, so behaviour can be attached to a UI
// element without a class of its own. Get it with PointerEventListener::Get(node).
#include "platform/scene/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

#include <functional>

namespace ContainerCoreMain {

class PointerEventListener : public platform::Component,
                             public platform::IPointerDownHandler,
                             public platform::IPointerUpHandler {
public:
    using Callback = std::function<void(platform::Node& node, platform::PointerEventData& eventData)>;

    Callback OnDown;
    Callback OnUp;

    /// The listener on node, added when missing.
    static PointerEventListener& Get(platform::Node& node);

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
};

}  // namespace ContainerCoreMain
