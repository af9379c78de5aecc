#pragma once
// One level of the 240: its scene, kind and walking speed.
#include "core/tables/TemplateTable.h"

#include <string>

class LevelTemplate : public TemplateTable<LevelTemplate> {
public:
    std::string key;
    std::string SceneName_AB;
    int LevelType = 0;              // 1 ordinary, 3 special (played on body weight)
    int IsAdditionLevel_92 = 0;     // 1: a heaven/hell change level
    int SkinProgressFactor_92 = 0;  // percentage points of skin progress for a win
    float MoveSpeed = 0;
    int ResultActionType_92 = 0;  // 1 Crush, 2 Date, 3 Engagement, 4 Marriage, 5 Honeymoon, 6 Prank

private:
    friend class TemplateTable<LevelTemplate>;
    static void AddRows(TemplateRegistry<LevelTemplate>& rows);
};
