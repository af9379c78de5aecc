#pragma once
// A list of listeners a control calls when something happens to it (a click, a new value). Listeners added
// or removed while it is being invoked take effect from the next invocation.
#include "platform/scene/GameCallback.h"

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.Id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot)
            GameCallback::Run("UI listener", "call", [&] { entry.Call(args...); });
    }

private:
    struct Entry {
        int Id;
        Listener Call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
