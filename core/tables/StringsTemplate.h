#pragma once
// A display text in every language the game knows; an empty column falls back to English.
#include "core/tables/TemplateTable.h"

#include <string>

class StringsTemplate : public TemplateTable<StringsTemplate> {
public:
    std::string key;
    std::string text_zh;  // simplified Chinese
    std::string text_en;
    std::string text_cht;  // traditional Chinese
    std::string text_jp;
    std::string text_kr;
    std::string text_fr;
    std::string text_de;
    std::string text_ru;
    std::string text_vi;
    std::string text_it;
    std::string text_br;  // Portuguese
    std::string text_ar;

private:
    friend class TemplateTable<StringsTemplate>;
    static void AddRows(TemplateRegistry<StringsTemplate>& rows);
};
