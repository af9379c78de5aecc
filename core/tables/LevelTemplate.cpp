#include "core/tables/LevelTemplate.h"

#include <array>

namespace {

constexpr int LevelCount = 240;
constexpr int CycleLength = 60;  // the levels repeat their scenes every sixty

// Skin progress by position in the sixty-level cycle.
constexpr std::array<int, CycleLength> SkinProgressByCycle = {
    40, 25, 20, 15, 40, 30, 30, 40, 25, 20, 15, 40, 30, 30, 40, 25, 20, 15, 40, 30,
    30, 40, 25, 20, 15, 40, 30, 30, 40, 25, 20, 15, 40, 30, 30, 40, 25, 20, 15, 40,
    30, 30, 40, 25, 20, 15, 40, 30, 30, 30, 30, 40, 40, 25, 20, 15, 25, 25, 25, 25,
};

// Stage kind by position in a block of six: Crush, Date, Prank, Engagement, Marriage, Honeymoon.
constexpr std::array<int, 6> ResultActionByBlock = {1, 2, 6, 3, 4, 5};

std::string SceneName(int level, int cycle) {
    // After the first cycle, the first two levels of every cycle have their own looping scenes.
    if (level > CycleLength && cycle <= 2) return "LevelNew_Stage_92_Loop_" + std::to_string(cycle);
    return "LevelNew_Stage_92_" + std::to_string(cycle);
}

}  // namespace

// The rows follow the design's rules rather than a list: the kind by position in a block of six, the
// scene and skin progress by position in the cycle of sixty.
void LevelTemplate::AddRows(TemplateRegistry<LevelTemplate>& rows) {
    for (int level = 1; level <= LevelCount; ++level) {
        const int block = (level - 1) % 6;
        const int cycle = (level - 1) % CycleLength + 1;
        rows.Add({{},
                  std::to_string(level),
                  SceneName(level, cycle),
                  block == 2 ? 3 : 1,
                  block == 5 ? 1 : 0,
                  SkinProgressByCycle[cycle - 1],
                  6.0f,
                  ResultActionByBlock[block]});
    }
}
