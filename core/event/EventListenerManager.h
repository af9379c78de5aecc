#pragma once
// The game's name-keyed event bus. Listeners register typed callbacks under an event name for a target;
// SendEvent runs, synchronously, every callback under that name whose argument types are exactly the
// send's. A send walks a snapshot of the targets taken when it starts: a target removed meanwhile still
// gets this send, a target added meanwhile does not. Targets are walked in table order: the order they
// were first added, except that a new target takes the slot of the most recently removed one.
// An exception thrown by a callback leaves SendEvent to the sender; the callbacks after it do not run.
//
// Main thread only; sends may nest.
#include "core/event/EventArg.h"
#include "core/event/EventCallback.h"
#include "core/event/EventTarget.h"
#include "core/event/GllobalDelegate.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class EventListenerManager {
public:
    EventListenerManager() = delete;

    static constexpr std::size_t MaxArguments = 4;

    /// Appends func to the target's callbacks under msgName, creating the name's table and the target's
    /// list when they are new.
    static void AddEventListener(const EventTarget& target, std::string_view msgName,
                                 std::unique_ptr<EventCallback> func);

    /// Registers a callback of exactly the argument types Args (none for a parameterless event).
    template <class... Args>
    static void RegisterEventListener(const EventTarget& target, std::string_view msgName,
                                      std::type_identity_t<GllobalDelegate<Args...>> func) {
        static_assert(sizeof...(Args) <= MaxArguments, "events carry at most four arguments");
        static_assert((std::is_same_v<Args, EventArg<Args>> && ...),
                      "register the types a send carries: plain values, std::string for text");
        AddEventListener(target, msgName, std::make_unique<TypedEventCallback<Args...>>(std::move(func)));
    }

    /// Registers a member function of the target; its parameter types (without const and &) are the
    /// event's argument types.
    template <class Owner, class... Params>
    static void RegisterEventListener(Owner* target, std::string_view msgName,
                                      void (Owner::*method)(Params...)) {
        RegisterEventListener<EventArg<Params>...>(
            target, msgName, [target, method](EventArg<Params>... args) { (target->*method)(args...); });
    }

    /// Removes every callback of the target under msgName; unknown names and targets are ignored.
    static void UnregisterEventListener(const EventTarget& target, std::string_view msgName);

    template <class... Args>
    static void SendEvent(std::string_view msgName, const Args&... args) {
        static_assert(sizeof...(Args) <= MaxArguments, "events carry at most four arguments");
        Dispatch<EventArg<Args>...>(msgName, AsEventArg(args)...);
    }

    /// The callbacks of one target under one name.
    struct CallbackList {
        explicit CallbackList(const EventTarget& owner) : Owner(owner) {}
        EventTarget Owner;
        std::vector<std::unique_ptr<EventCallback>> Callbacks;
        std::uint64_t Version = 0;  // bumped by every append, to catch appends during a walk of this list
    };

private:
    // The lists of every target under one name as a send starts, in table order; empty for an unknown
    // name. Each nesting depth of sends keeps its own storage from send to send, so a steady send
    // allocates nothing, and the references it holds keep a target removed meanwhile walkable.
    class Snapshot {
    public:
        explicit Snapshot(std::string_view msgName);
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        const std::vector<std::shared_ptr<CallbackList>>& Lists() const { return *lists_; }

    private:
        std::vector<std::shared_ptr<CallbackList>>* lists_;
    };

    template <class... Args>
    static void Dispatch(std::string_view msgName, const Args&... args) {
        const Snapshot snapshot(msgName);
        for (const auto& list : snapshot.Lists()) {
            const std::uint64_t version = list->Version;
            for (std::size_t i = 0; i < list->Callbacks.size(); ++i) {
                if (!list->Owner.IsAlive()) break;
                if (const auto* function = list->Callbacks[i]->template As<Args...>()) (*function)(args...);
                if (list->Version != version) ThrowListChanged(msgName);
            }
        }
    }

    [[noreturn]] static void ThrowListChanged(std::string_view msgName);
};
