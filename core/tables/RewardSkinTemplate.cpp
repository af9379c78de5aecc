/*
 * Orders the same nine suits in two ways, so position 1 offers 14 on the result screen and 11
 * inside levels.
 */
#include "core/tables/RewardSkinTemplate.h"

void RewardSkinTemplate::AddRows(TemplateRegistry<RewardSkinTemplate>& rows) {
    rows.Add({{}, "1", 14, 11});
    rows.Add({{}, "2", 6, 9});
    rows.Add({{}, "3", 9, 6});
    rows.Add({{}, "4", 2, 14});
    rows.Add({{}, "5", 11, 1});
    rows.Add({{}, "6", 3, 2});
    rows.Add({{}, "7", 10, 10});
    rows.Add({{}, "8", 8, 8});
    rows.Add({{}, "9", 1, 3});
}
