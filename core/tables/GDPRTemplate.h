#pragma once
// A text of the consent dialog, with the partners' privacy-policy links.
#include "core/tables/TemplateTable.h"

#include <string>

class GDPRTemplate : public TemplateTable<GDPRTemplate> {
public:
    std::string key;
    std::string text;

private:
    friend class TemplateTable<GDPRTemplate>;
    static void AddRows(TemplateRegistry<GDPRTemplate>& rows);
};
