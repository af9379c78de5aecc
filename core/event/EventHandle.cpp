#include "core/event/EventHandle.h"

// The callback runs from a copy: a handler may re-target its own button with RegistEvent.
void EventHandle::EventBase::Forward() {
    if (!callBack) return;
    const auto callback = callBack;
    callback(GetNode());
}

void EventHandle::Event2Base::Forward(platform::PointerEventData& eventData) {
    if (!callBack) return;
    const auto callback = callBack;
    callback(GetNode(), eventData);
}
