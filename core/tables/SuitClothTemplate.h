#pragma once
// A suit: the boy's and the girl's matching outfits.
#include "core/tables/TemplateTable.h"

#include <string>

class SuitClothTemplate : public TemplateTable<SuitClothTemplate> {
public:
    std::string key;
    std::string ClothIds;  // "boy,girl" cloth keys

private:
    friend class TemplateTable<SuitClothTemplate>;
    static void AddRows(TemplateRegistry<SuitClothTemplate>& rows);
};
