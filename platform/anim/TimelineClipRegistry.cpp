/*
 * A map from type name to factory, shared by the whole process: Register fills it, and Create
 * looks a name up and runs its factory on the clip's JSON.
 */
#include "platform/anim/TimelineClipRegistry.h"

#include <map>

namespace platform {
namespace {

// Built on the first call, so it exists even for registrations made by other statics; std::less<>
// allows lookup by string_view.
std::map<std::string, TimelineClipRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, TimelineClipRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void TimelineClipRegistry::Register(std::string typeName, Factory factory) {
    Factories()[std::move(typeName)] = std::move(factory);
}

bool TimelineClipRegistry::IsRegistered(std::string_view typeName) {
    return Factories().contains(typeName);
}

std::unique_ptr<TimelineClipBehaviour> TimelineClipRegistry::Create(std::string_view typeName,
                                                                    const Json& fields) {
    auto found = Factories().find(typeName);
    // An empty std::function gives null too, as calling it would throw.
    return found == Factories().end() || !found->second ? nullptr : found->second(fields);
}

}  // namespace platform
