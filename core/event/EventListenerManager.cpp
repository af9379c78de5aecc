#include "core/event/EventListenerManager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

using CallbackList = EventListenerManager::CallbackList;

// The targets of one event name. Slots freed by removals are reused last-freed first, so a target
// added after removals is walked where the most recently removed one was; the game's listeners were
// written against that order.
class TargetTable {
public:
    CallbackList& ListOf(const EventTarget& target) {
        if (auto found = index_.find(target); found != index_.end()) return *slots_[found->second].List;
        int slot;
        if (freeHead_ >= 0) {
            slot = freeHead_;
            freeHead_ = slots_[slot].NextFree;
        } else {
            slot = static_cast<int>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].List = std::make_shared<CallbackList>(target);
        index_.emplace(target, slot);
        return *slots_[slot].List;
    }

    void Remove(const EventTarget& target) {
        auto found = index_.find(target);
        if (found == index_.end()) return;
        Slot& slot = slots_[found->second];
        slot.List.reset();  // a send in progress keeps its own reference
        slot.NextFree = freeHead_;
        freeHead_ = found->second;
        index_.erase(found);
    }

    void AppendLists(std::vector<std::shared_ptr<CallbackList>>& out) const {
        out.reserve(index_.size());
        for (const Slot& slot : slots_)
            if (slot.List) out.push_back(slot.List);
    }

private:
    struct Slot {
        std::shared_ptr<CallbackList> List;  // null while free
        int NextFree = -1;
    };
    std::vector<Slot> slots_;
    int freeHead_ = -1;
    std::unordered_map<EventTarget, int, EventTarget::Hash> index_;
};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// Names stay once created, even with no target left.
std::unordered_map<std::string, TargetTable, NameHash, std::equal_to<>>& Registry() {
    static std::unordered_map<std::string, TargetTable, NameHash, std::equal_to<>> registry;
    return registry;
}

}  // namespace

void EventListenerManager::AddEventListener(const EventTarget& target, std::string_view msgName,
                                            std::unique_ptr<EventCallback> func) {
    auto& registry = Registry();
    auto table = registry.find(msgName);
    if (table == registry.end()) table = registry.emplace(std::string(msgName), TargetTable()).first;
    CallbackList& list = table->second.ListOf(target);
    list.Callbacks.push_back(std::move(func));
    ++list.Version;
}

void EventListenerManager::UnregisterEventListener(const EventTarget& target, std::string_view msgName) {
    auto& registry = Registry();
    if (auto table = registry.find(msgName); table != registry.end()) table->second.Remove(target);
}

namespace {
// One buffer per nesting depth of sends; boxed so a deeper send growing the pool moves no buffer in use.
std::vector<std::unique_ptr<std::vector<std::shared_ptr<CallbackList>>>> g_snapshotPool;
std::size_t g_sendDepth = 0;
}  // namespace

EventListenerManager::Snapshot::Snapshot(std::string_view msgName) {
    if (g_sendDepth == g_snapshotPool.size())
        g_snapshotPool.push_back(std::make_unique<std::vector<std::shared_ptr<CallbackList>>>());
    lists_ = g_snapshotPool[g_sendDepth++].get();
    auto& registry = Registry();
    if (auto table = registry.find(msgName); table != registry.end()) table->second.AppendLists(*lists_);
}

EventListenerManager::Snapshot::~Snapshot() {
    lists_->clear();  // drops this send's references, keeps the storage
    --g_sendDepth;
}

void EventListenerManager::ThrowListChanged(std::string_view msgName) {
    throw std::logic_error(
        fmt::format("EventListenerManager: a listener of \"{}\" added a callback to its own list while it "
                    "was being sent",
                    msgName));
}
