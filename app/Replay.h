#pragma once
// A recorded run as a file: the random seed, the fixed frame delta (0 for real time) and every pointer
// event with the frame it took effect in. Played back with the same seed and delta, a run ends in the same
// state, so a player's bug report is a file.
//
//   lovetrack-replay 1
//   seed 12345
//   fixed-dt 0.0166666667
//   event 118 press 270 610
#include "platform/input/InputRecording.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Replay {
    unsigned Seed = 0;
    double FixedDt = 0;
    std::vector<platform::RecordedPointerEvent> Events;

    /// False (outError says why) when the file cannot be written.
    bool Write(const std::filesystem::path& file, std::string& outError) const;
    /// Nothing (outError names the line) for a missing, truncated or malformed file.
    static std::optional<Replay> Read(const std::filesystem::path& file, std::string& outError);
};
