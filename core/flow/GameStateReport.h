#pragma once
// What the automation driver's `state` answer tells of the game: the open windows, the current level,
// the static level state of GameLogic and the scene loader's ShowStartView.
#include <nlohmann/json.hpp>

class GameStateReport {
public:
    GameStateReport() = delete;

    /// Adds the report to the driver's state providers. Repeated calls do nothing.
    static void Install();
    static void Fill(nlohmann::ordered_json& state);
};
