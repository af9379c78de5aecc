/*
 * Keeps two registries for the automation driver: providers that fill one shared JSON object in
 * turn, and named switches whose handlers judge the value themselves.
 */
#include "platform/engine/Automation.h"

#include <map>

namespace platform {
namespace {

struct AutomationState {
    std::vector<std::pair<int, Automation::StateProvider>> providers;
    int nextId = 1;
    std::map<std::string, Automation::Switch> switches;
};

AutomationState& State() {
    static AutomationState state;
    return state;
}

}  // namespace

int Automation::AddStateProvider(StateProvider provider) {
    // Ids only count up, so an old id cannot remove a newer provider.
    int id = State().nextId++;
    State().providers.emplace_back(id, std::move(provider));
    return id;
}

void Automation::RemoveStateProvider(int id) {
    std::erase_if(State().providers, [id](const auto& entry) { return entry.first == id; });
}

nlohmann::ordered_json Automation::CollectState() {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    // Providers must not add or remove providers from here, as that would change the vector being
    // walked.
    for (auto& [id, provider] : State().providers)
        provider(state);
    return state;
}

void Automation::RegisterSwitch(std::string name, Switch handler) {
    // Registering a name again replaces its handler.
    State().switches[std::move(name)] = std::move(handler);
}

bool Automation::SetSwitch(const std::string& name, const std::string& value, std::string& outError) {
    auto it = State().switches.find(name);
    if (it == State().switches.end()) {
        outError = "unknown switch: " + name;
        return false;
    }
    return it->second(value, outError);
}

std::vector<std::string> Automation::SwitchNames() {
    std::vector<std::string> names;
    // The map keeps its keys sorted, so the names come out in alphabetical order, not in order of
    // registration.
    for (const auto& [name, handler] : State().switches)
        names.push_back(name);
    return names;
}

}  // namespace platform
