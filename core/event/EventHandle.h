#pragma once
// Input forwarders for UI nodes: each kind is a component that forwards one pointer or selection event
// of its node to a single callback (nothing happens while none is set), and RegistEvent installs or
// re-targets one on a node. Screens wire their buttons with RegistEvent<EventHandle::Click>(button, fn).
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

#include <concepts>
#include <functional>
#include <utility>

class EventHandle {
public:
    EventHandle() = delete;

    /// Forwarders whose callback receives the node.
    class EventBase : public platform::Component {
    public:
        std::function<void(platform::Node*)> callBack;

    protected:
        void Forward();
    };
    class Click final : public EventBase, public platform::IPointerClickHandler {
    public:
        void OnPointerClick(platform::PointerEventData& /*eventData*/) override { Forward(); }
    };
    class Up final : public EventBase, public platform::IPointerUpHandler {
    public:
        void OnPointerUp(platform::PointerEventData& /*eventData*/) override { Forward(); }
    };
    class Down final : public EventBase, public platform::IPointerDownHandler {
    public:
        void OnPointerDown(platform::PointerEventData& /*eventData*/) override { Forward(); }
    };
    class Exit final : public EventBase, public platform::IPointerExitHandler {
    public:
        void OnPointerExit(platform::PointerEventData& /*eventData*/) override { Forward(); }
    };
    class Submit final : public EventBase, public platform::ISubmitHandler {
    public:
        void OnSubmit(platform::BaseEventData& /*eventData*/) override { Forward(); }
    };
    class Select final : public EventBase, public platform::ISelectHandler {
    public:
        void OnSelect(platform::BaseEventData& /*eventData*/) override { Forward(); }
    };
    class Deselect final : public EventBase, public platform::IDeselectHandler {
    public:
        void OnDeselect(platform::BaseEventData& /*eventData*/) override { Forward(); }
    };

    /// Forwarders whose callback receives the node and the pointer event (position, delta, button).
    class Event2Base : public platform::Component {
    public:
        std::function<void(platform::Node*, platform::PointerEventData&)> callBack;

    protected:
        void Forward(platform::PointerEventData& eventData);
    };
    class PointerDown final : public Event2Base, public platform::IPointerDownHandler {
    public:
        void OnPointerDown(platform::PointerEventData& eventData) override { Forward(eventData); }
    };
    class PointerUp final : public Event2Base, public platform::IPointerUpHandler {
    public:
        void OnPointerUp(platform::PointerEventData& eventData) override { Forward(eventData); }
    };
    /// Each movement while dragging.
    class Drag final : public Event2Base, public platform::IDragHandler {
    public:
        void OnDrag(platform::PointerEventData& eventData) override { Forward(eventData); }
    };
    class BeginDrag final : public Event2Base, public platform::IBeginDragHandler {
    public:
        void OnBeginDrag(platform::PointerEventData& eventData) override { Forward(eventData); }
    };
    class EndDrag final : public Event2Base, public platform::IEndDragHandler {
    public:
        void OnEndDrag(platform::PointerEventData& eventData) override { Forward(eventData); }
    };
    /// The pointer entered the element.
    class Hover final : public Event2Base, public platform::IPointerEnterHandler {
    public:
        void OnPointerEnter(platform::PointerEventData& eventData) override { Forward(eventData); }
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
