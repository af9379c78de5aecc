#pragma once
// The base of everything that lives in a scene (nodes and components). Every object owns a slot in a
// generational table, so a Handle to it reads as empty once the object is destroyed, never dangling.
#include <cstdint>
#include <string>

namespace platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the life of the process (never reused).
    std::int64_t InstanceId() const { return instanceId_; }

    /// True while the object would die at the end of this frame as the hierarchy stands: Destroy was asked
    /// for it, its node or an ancestor. Moving a node out of a destroyed tree clears it again.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t SlotGeneration() const { return generation_; }

    /// The object in a slot if it still holds that generation, else null.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);

    /// Objects alive in the process (tests).
    static std::size_t LiveCount();

private:
    friend class SceneManager;
    friend class Node;

    std::int64_t instanceId_;
    std::uint32_t slot_;
    std::uint32_t generation_;
    bool pendingDestroy_ = false;
    bool destroyRequested_ = false;  // Destroy was called on this very object
};

}  // namespace platform
