/*
 * Gives each Object a slot in one process-wide table on construction and takes it back on
 * destruction. Slot number and generation together name one occupant, so Resolve can tell a stale
 * reference from a newer object in the same slot.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// The table only grows; freed slots are reused with a new generation.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;
    std::int64_t nextInstanceId = 1;
    std::size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() : instanceId_(Table().nextInstanceId++) {
    SlotTable& table = Table();
    if (table.freeSlots.empty()) {
        slot_ = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    } else {
        slot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    Slot& slot = table.slots[slot_];
    // Skips generation 0 on wraparound, so no constructed object carries it: a fresh slot goes
    // from 0 to 1, and 4294967295 also goes to 1.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.object = this;
    generation_ = slot.generation;
    ++table.live;
}

Object::~Object() {
    SlotTable& table = Table();
    table.slots[slot_].object = nullptr;
    // The generation stays until reuse; meanwhile a matching lookup finds the null object.
    table.freeSlots.push_back(slot_);
    --table.live;
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    const SlotTable& table = Table();
    if (slot >= table.slots.size()) return nullptr;
    const Slot& entry = table.slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace platform
