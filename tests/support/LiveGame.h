#pragma once
// The game program running with a window (under the test's X display) and a driver on its standard
// input, for tests that look at the screen while the game still runs.
#include "TestSupport.h"

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class LiveGame {
public:
    /// Starts `PROGRAM --exec - --data-dir DATA --fixed-dt 1/60` plus args, on the X11 video driver
    /// (PROGRAM: the built game, or a copy of it next to resources of the test's own).
    LiveGame(const std::filesystem::path& dataDir, const std::vector<std::string>& args,
             const std::filesystem::path& program = GameProgram());
    /// Sends quit and waits for the program.
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    /// Sends one command and returns its answer (null when the program ended instead).
    nlohmann::json Command(const std::string& line);
    /// Sends quit and returns the exit code.
    int Quit();

private:
    pid_t child_ = -1;
    int input_ = -1;
    FILE* output_ = nullptr;
    int exitCode_ = -1;
};

}  // namespace testsupport
