#include "core/tables/StageTemplate.h"

namespace {

constexpr int StageCount = 40;
constexpr int RowCount = 48;
constexpr int LevelsPerStage = 6;
constexpr int IconCount = 10;

}  // namespace

// Stage s holds levels 6s-5 to 6s and cycles through ten icons; eight spare rows stay empty.
void StageTemplate::AddRows(TemplateRegistry<StageTemplate>& rows) {
    for (int stage = 1; stage <= RowCount; ++stage) {
        std::string levels;
        std::string icon;
        if (stage <= StageCount) {
            for (int level = LevelsPerStage * (stage - 1) + 1; level <= LevelsPerStage * stage; ++level) {
                if (!levels.empty()) levels.push_back(',');
                levels += std::to_string(level);
            }
            const int iconNumber = (stage - 1) % IconCount + 1;
            icon = (iconNumber < 10 ? "gktp0" : "gktp") + std::to_string(iconNumber);
        }
        rows.Add({{}, std::to_string(stage), std::move(levels), std::move(icon)});
    }
}
