#pragma once
// The game's scenes: "Launch", whose ApplicationScene starts the game, and a level scene for every scene
// name of the level table. A level scene comes from its resource file "Scenes/<name>.json" when one
// ships; otherwise it is built minimal, holding just its GameLogic, until the level content exists.
#include <string>
#include <string_view>

class GameScenes {
public:
    GameScenes() = delete;
    static constexpr std::string_view LaunchScene = "Launch";

    /// Makes SceneManager build these scenes. Repeated calls do nothing.
    static void Install();
    /// Whether a level row names this scene.
    static bool IsLevelScene(std::string_view name);
};
