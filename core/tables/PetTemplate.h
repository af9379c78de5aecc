#pragma once
// A pet: how it is obtained, its price, shop icon, model and the scale the model is shown at.
#include "core/tables/TemplateTable.h"

#include <string>

class PetTemplate : public TemplateTable<PetTemplate> {
public:
    std::string key;
    int GetWay = 0;  // 0 not in the shop, 1 coins, 2 rewarded video
    int Price = 0;
    std::string Icon;
    std::string Prefab;
    float Scale = 0;

private:
    friend class TemplateTable<PetTemplate>;
    static void AddRows(TemplateRegistry<PetTemplate>& rows);
};
