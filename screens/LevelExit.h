#pragma once
// Leaving a level from a result screen: the current level's scene is loaded again, into its home screen
// or straight into play.
class LevelExit {
public:
    LevelExit() = delete;

    /// Loads the scene of PlayerData's current level; showStartView opens it on the home screen.
    static void Load(bool showStartView);
};
