#pragma once
// Input forwarders for UI nodes: each kind is a component that forwards one pointer or selection event
// of its node to a single callback, and RegistEvent installs or re-targets one on a node. Screens wire
// their buttons with RegistEvent<EventHandle::Click>(button, callback).
//
// The On... entry points are what the UI event system calls for that kind; Forward runs the callback
// (nothing happens while none is set).
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <concepts>
#include <functional>
#include <utility>

namespace platform {
struct BaseEventData;
struct PointerEventData;
}  // namespace platform

class EventHandle {
public:
    EventHandle() = delete;

    /// Forwarders whose callback receives the node.
    class EventBase : public platform::Component {
    public:
        std::function<void(platform::Node*)> callBack;
        void Forward();
    };
    class Click final : public EventBase {
    public:
        void OnPointerClick(platform::PointerEventData& /*eventData*/) { Forward(); }
    };
    class Up final : public EventBase {
    public:
        void OnPointerUp(platform::PointerEventData& /*eventData*/) { Forward(); }
    };
    class Down final : public EventBase {
    public:
        void OnPointerDown(platform::PointerEventData& /*eventData*/) { Forward(); }
    };
    class Exit final : public EventBase {
    public:
        void OnPointerExit(platform::PointerEventData& /*eventData*/) { Forward(); }
    };
    class Submit final : public EventBase {
    public:
        void OnSubmit(platform::BaseEventData& /*eventData*/) { Forward(); }
    };
    class Select final : public EventBase {
    public:
        void OnSelect(platform::BaseEventData& /*eventData*/) { Forward(); }
    };
    class Deselect final : public EventBase {
    public:
        void OnDeselect(platform::BaseEventData& /*eventData*/) { Forward(); }
    };

    /// Forwarders whose callback receives the node and the pointer event (position, delta, button).
    class Event2Base : public platform::Component {
    public:
        std::function<void(platform::Node*, platform::PointerEventData&)> callBack;
        void Forward(platform::PointerEventData& eventData);
    };
    class PointerDown final : public Event2Base {
    public:
        void OnPointerDown(platform::PointerEventData& eventData) { Forward(eventData); }
    };
    class PointerUp final : public Event2Base {
    public:
        void OnPointerUp(platform::PointerEventData& eventData) { Forward(eventData); }
    };
    /// Each movement while dragging.
    class Drag final : public Event2Base {
    public:
        void OnDrag(platform::PointerEventData& eventData) { Forward(eventData); }
    };
    class BeginDrag final : public Event2Base {
    public:
        void OnBeginDrag(platform::PointerEventData& eventData) { Forward(eventData); }
    };
    class EndDrag final : public Event2Base {
    public:
        void OnEndDrag(platform::PointerEventData& eventData) { Forward(eventData); }
    };
    /// The pointer entered the element.
    class Hover final : public Event2Base {
    public:
        void OnPointerEnter(platform::PointerEventData& eventData) { Forward(eventData); }
    };

    /// The node's forwarder of kind T (added when missing) now calls callback, replacing any earlier one.
    template <std::derived_from<EventBase> T>
    static T* RegistEvent(platform::Node* node, std::function<void(platform::Node*)> callback) {
        return Install<T>(node, std::move(callback));
    }
    template <std::derived_from<Event2Base> T>
    static T* RegistEvent(platform::Node* node,
                          std::function<void(platform::Node*, platform::PointerEventData&)> callback) {
        return Install<T>(node, std::move(callback));
    }

private:
    template <class T, class Callback>
    static T* Install(platform::Node* node, Callback callback) {
        T* forwarder = node->GetComponent<T>();
        if (!forwarder) forwarder = node->AddComponent<T>();
        forwarder->callBack = std::move(callback);
        return forwarder;
    }
};
