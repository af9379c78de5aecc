#include "core/tables/LevelTemplate.h"
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using testsupport::GameRun;
using testsupport::RunGame;
using testsupport::TempDir;

namespace {

// The first level that plays each scene, in table order.
std::map<std::string, int> FirstLevelOfEachScene() {
    std::map<std::string, int> scenes;
    for (const LevelTemplate& level : LevelTemplate::Dic()) scenes.emplace(level.SceneName_AB, std::stoi(level.key));
    return scenes;
}

// Every warning and error line of a run's log.
std::vector<std::string> Complaints(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("[warning]") != std::string::npos || line.find("[error]") != std::string::npos)
            lines.push_back(line);
    return lines;
}

struct SceneRun {
    std::string Scene;
    GameRun Run;
};

// Boots the game on the scene's level and lets it stand a little over a second, so every component's setup,
// first frame and the gears' first distance check have run.
SceneRun LoadScene(const std::string& scene, int level) {
    TempDir data;
    std::string script = "setpref CurrentLevelIndex int " + std::to_string(level) + "\n" +
                         "waitfor scene " + scene + " 8\n" + "frames 70\n" + "state\n";
    return {scene, RunGame(data.Path(), script)};
}

// A level needs the couples and opens its home screen; until both ship no scene can load cleanly.
std::string MissingNeighbour() {
    const auto resources = testsupport::GameProgram().parent_path() / "resources";
    for (const char* path : {"Characters/Player_Normal.json", "UI/Prefab/TapView.json"})
        if (!std::filesystem::exists(resources / path)) return path;
    return "";
}

TEST(LevelScenes, EverySceneLoadsWithoutAWarningOrAnError) {
    if (std::string missing = MissingNeighbour(); !missing.empty()) GTEST_SKIP() << missing << " does not ship yet";
    const auto scenes = FirstLevelOfEachScene();
    ASSERT_EQ(scenes.size(), 62u);
    // A few games at a time: each run is one short process.
    std::vector<SceneRun> runs;
    auto next = scenes.begin();
    while (next != scenes.end()) {
        std::vector<std::future<SceneRun>> batch;
        for (int i = 0; i < 4 && next != scenes.end(); ++i, ++next)
            batch.push_back(std::async(std::launch::async, LoadScene, next->first, next->second));
        for (auto& run : batch) runs.push_back(run.get());
    }
    for (const SceneRun& run : runs) {
        SCOPED_TRACE(run.Scene);
        ASSERT_EQ(run.Run.Answers.size(), 4u) << run.Run.Log;
        EXPECT_EQ(run.Run.Answers[1]["held"], true);
        EXPECT_EQ(run.Run.Answers[3]["scene"], run.Scene);
        for (const std::string& line : Complaints(run.Run.Log)) ADD_FAILURE() << line;
    }
}

}  // namespace
