#pragma once
// Runs the game program headless with a driver script and collects its JSON answers (end-to-end tests).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct GameRun {
    int ExitCode = -1;
    std::vector<nlohmann::json> Answers;  // one per command, in order
    std::string Log;                      // standard error
};

/// Runs `lovetrack --headless --exec FILE --data-dir DATA --fixed-dt 1/60` plus extraArgs with the given
/// script, waiting at most timeoutSeconds.
GameRun RunGame(const std::filesystem::path& dataDir, const std::string& script,
                const std::vector<std::string>& extraArgs = {}, int timeoutSeconds = 120);

}  // namespace testsupport
