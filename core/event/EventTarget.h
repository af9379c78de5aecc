#pragma once
// The listener a callback is registered for, compared by identity. A scene object is also told apart
// from a later object at the same address, and its callbacks never run once it is destroyed (a
// component that forgot to unregister, or one destroyed during a send, is skipped, not called).
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

class EventTarget {
public:
    template <class T>
    EventTarget(T* target) : address_(IdentityOf(target)) {  // NOLINT: any listener pointer is a target
        if constexpr (std::is_base_of_v<platform::Object, std::remove_cv_t<T>>) {
            if (target) {
                auto* object = const_cast<std::remove_cv_t<T>*>(target);
                instanceId_ = object->InstanceId();
                life_ = object;
                isSceneObject_ = true;
            }
        }
    }

    /// False once a scene object target was destroyed; other targets are always alive.
    bool IsAlive() const { return !isSceneObject_ || life_.Get() != nullptr; }

    friend bool operator==(const EventTarget& a, const EventTarget& b) {
        return a.address_ == b.address_ && a.instanceId_ == b.instanceId_;
    }

    struct Hash {
        std::size_t operator()(const EventTarget& target) const {
            return std::hash<const void*>()(target.address_) ^ std::hash<std::int64_t>()(target.instanceId_);
        }
    };

private:
    // One listener reached through different base classes is one target: a polymorphic object is keyed
    // on its whole object, not on the base part the pointer happens to point at.
    template <class T>
    static const void* IdentityOf(T* target) {
        if constexpr (std::is_polymorphic_v<T>) {
            return target ? dynamic_cast<const void*>(target) : nullptr;
        } else {
            return target;
        }
    }

    const void* address_;
    std::int64_t instanceId_ = 0;
    platform::Handle<platform::Object> life_;
    bool isSceneObject_ = false;
};
