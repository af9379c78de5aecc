#pragma once
// One stage of six levels and its icon; the rows past the last stage are empty.
#include "core/tables/TemplateTable.h"

#include <string>

class StageTemplate : public TemplateTable<StageTemplate> {
public:
    std::string key;
    std::string Levels_AB;  // comma-separated level keys, or empty
    std::string Icon_92;    // icon sprite name, or empty

private:
    friend class TemplateTable<StageTemplate>;
    static void AddRows(TemplateRegistry<StageTemplate>& rows);
};
