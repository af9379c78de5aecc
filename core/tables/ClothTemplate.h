#pragma once
// One clothes model of one gender: how it is obtained, its price, shop icon and pickup model.
#include "core/tables/TemplateTable.h"

#include <string>

class ClothTemplate : public TemplateTable<ClothTemplate> {
public:
    std::string key;
    int ClothIndex = 0;  // model number on the rig of its gender
    int GetWay = 0;      // 0 not in the shop, 1 coins, 2 rewarded video
    int Gender = 0;      // a GenderType: 1 boy, 2 girl
    int Price = 0;       // coins, shown for video items too
    std::string Icon;
    std::string Prefab;

private:
    friend class TemplateTable<ClothTemplate>;
    static void AddRows(TemplateRegistry<ClothTemplate>& rows);
};
