#pragma once
// What the automation driver can read and switch, contributed by whichever layer owns it: game layers add
// members to the driver's `state` answer and register test switches for `set NAME VALUE`, without the
// engine knowing the game.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Automation {
public:
    /// Adds members to the state object (an ordered JSON object). Returns an id for RemoveStateProvider.
    using StateProvider = std::function<void(nlohmann::ordered_json& state)>;
    static int AddStateProvider(StateProvider provider);
    static void RemoveStateProvider(int id);
    /// The state object built by every provider in the order they were added.
    static nlohmann::ordered_json CollectState();

    /// A switch answers false (with a reason in outError) when the value is not acceptable.
    using Switch = std::function<bool(const std::string& value, std::string& outError)>;
    static void RegisterSwitch(std::string name, Switch handler);
    /// False with outError when there is no such switch or the value was refused.
    static bool SetSwitch(const std::string& name, const std::string& value, std::string& outError);
    static std::vector<std::string> SwitchNames();
};

}  // namespace platform
