#pragma once
// Custom timeline clip kinds by type name: the game registers a factory per kind once at start-up, and
// every director that builds a timeline asks it for the behaviour of each custom clip.
#include "platform/anim/TimelineClipBehaviour.h"
#include "platform/io/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TimelineClipRegistry {
public:
    /// Makes the behaviour of one clip from the clip's JSON object (its own fields among them).
    using Factory = std::function<std::unique_ptr<TimelineClipBehaviour>(const Json& fields)>;

    /// A later registration of the same name replaces the earlier one.
    static void Register(std::string typeName, Factory factory);
    static bool IsRegistered(std::string_view typeName);
    /// Null for a type nobody registered.
    static std::unique_ptr<TimelineClipBehaviour> Create(std::string_view typeName, const Json& fields);
};

}  // namespace platform
