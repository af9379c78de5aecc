#pragma once
// One registered callback of the event bus with its exact argument types, so that a send runs only the
// callbacks whose types equal the send's (an enumeration is its own type, never an int).
#include "core/event/GllobalDelegate.h"

#include <utility>

class EventCallback {
public:
    virtual ~EventCallback() = default;

    /// Null unless this callback takes exactly Args.
    template <class... Args>
    const GllobalDelegate<Args...>* As() const;

    template <class... Args>
    static const void* TypeTagOf() {
        return &Tag<Args...>::Id;
    }

protected:
    explicit EventCallback(const void* typeTag) : typeTag_(typeTag) {}

private:
    template <class... Args>
    struct Tag {
        static constexpr char Id = 0;
    };

    const void* typeTag_;
};

template <class... Args>
class TypedEventCallback final : public EventCallback {
public:
    explicit TypedEventCallback(GllobalDelegate<Args...> function)
        : EventCallback(TypeTagOf<Args...>()), Function(std::move(function)) {}

    GllobalDelegate<Args...> Function;
};

template <class... Args>
const GllobalDelegate<Args...>* EventCallback::As() const {
    if (typeTag_ != TypeTagOf<Args...>()) return nullptr;
    return &static_cast<const TypedEventCallback<Args...>*>(this)->Function;
}
