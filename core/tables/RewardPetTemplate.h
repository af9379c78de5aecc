#pragma once
// One position of the cycle in which pets are offered inside levels.
#include "core/tables/TemplateTable.h"

#include <string>

class RewardPetTemplate : public TemplateTable<RewardPetTemplate> {
public:
    std::string key;
    int LevelPetId = 0;

private:
    friend class TemplateTable<RewardPetTemplate>;
    static void AddRows(TemplateRegistry<RewardPetTemplate>& rows);
};
