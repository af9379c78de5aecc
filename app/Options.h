#pragma once
// The program's command line.
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool Headless = false;
    std::string DataDir;  // empty: the default data folder
    std::optional<unsigned> Seed;
    double FixedDt = 0;     // 0: real frame time
    long long Frames = -1;  // -1: run until quit
    int WindowWidth = 540;
    int WindowHeight = 960;
    std::string Screenshot;      // written after Frames frames
    std::string Exec;            // driver script, "-" for standard input
    std::string Audio = "auto";  // auto, sdl or null
    std::string Record;          // replay file written at exit
    std::string Replay;          // replay file played back
    std::string Stats;           // per-frame times and allocations written at exit
    bool Help = false;

    /// Parses argv; on a bad option returns nothing and fills outError.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& outError);
    static std::string HelpText();
};
