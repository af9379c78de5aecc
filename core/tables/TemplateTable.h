#pragma once
// The shape every configuration table shares. A table is a row class Row deriving from
// TemplateTable<Row> with a string `key` first; its rows are compiled into the program and added by
// Row::AddRows(registry) on the first call of Dic, Tem or Lis. Main thread only.
#include "core/tables/TemplateKey.h"
#include "core/tables/TemplateRegistry.h"

#include <string>
#include <string_view>
#include <vector>

template <class Row>
class TemplateTable {
public:
    /// The whole table, built on first use.
    static const TemplateRegistry<Row>& Dic() {
        if (!msIsInit) {
            msIsInit = true;
            Row::AddRows(msData);
        }
        return msData;
    }

    /// The row whose key is the parts joined with ":" (Tem(7) and Tem("7") agree), or null.
    template <TemplateKeyPart First, TemplateKeyPart... Rest>
    static const Row* Tem(const First& first, const Rest&... rest) {
        if constexpr (sizeof...(Rest) == 0 && std::convertible_to<const First&, std::string_view>) {
            return Dic().Find(std::string_view(first));
        } else if constexpr (sizeof...(Rest) == 0) {
            // A number key is formatted in place: lookups by level or cloth id need no allocation.
            char digits[24];
            auto [end, error] = std::to_chars(digits, digits + sizeof digits, first);
            return Dic().Find(std::string_view(digits, end - digits));
        } else {
            return Dic().Find(TemplateKey::Join(first, rest...));
        }
    }

    /// Every row, in table order, whose key is the given parts or continues with ":" after them; all rows
    /// for no parts. Never null; empty when nothing matches.
    template <TemplateKeyPart... Parts>
    static std::vector<const Row*> Lis(const Parts&... parts) {
        const std::string prefix = TemplateKey::Prefix(parts...);
        std::vector<const Row*> rows;
        for (const Row& row : Dic())
            if (TemplateKey::MatchesPrefix(row.key, prefix)) rows.push_back(&row);
        return rows;
    }

protected:
    static inline TemplateRegistry<Row> msData;
    static inline bool msIsInit = false;
};
