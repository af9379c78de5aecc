#pragma once
// One position of the cycle in which suits are offered as rewards.
#include "core/tables/TemplateTable.h"

#include <string>

class RewardSkinTemplate : public TemplateTable<RewardSkinTemplate> {
public:
    std::string key;
    int ResultSkinId = 0;  // suit offered on the result screen
    int LevelSkinId = 0;   // suit offered inside levels

private:
    friend class TemplateTable<RewardSkinTemplate>;
    static void AddRows(TemplateRegistry<RewardSkinTemplate>& rows);
};
