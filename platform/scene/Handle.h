#pragma once
// A weak reference to a Node or Component: reads as empty after the object is destroyed. Cheap to copy
// and compare; the only safe way to keep a reference across frames.
#include "platform/scene/Object.h"

#include <cstdint>
#include <type_traits>

namespace platform {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT: implicit, as raw references become handles everywhere
        if (object) {
            slot_ = object->SlotIndex();
            generation_ = object->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The object, or null once it was destroyed.
    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Alive and not about to be destroyed at the end of this frame.
    bool IsUsable() const {
        T* object = Get();
        return object && !object->IsPendingDestroy();
    }

    void Reset() { slot_ = generation_ = 0; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace platform
