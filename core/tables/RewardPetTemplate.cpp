/*
 * Maps eight cycle positions to pets, each half reversed: position 1 gives pet 4, position 5 gives
 * pet 8.
 */
#include "core/tables/RewardPetTemplate.h"

void RewardPetTemplate::AddRows(TemplateRegistry<RewardPetTemplate>& rows) {
    rows.Add({{}, "1", 4});
    rows.Add({{}, "2", 3});
    rows.Add({{}, "3", 2});
    rows.Add({{}, "4", 1});
    rows.Add({{}, "5", 8});
    rows.Add({{}, "6", 7});
    rows.Add({{}, "7", 6});
    rows.Add({{}, "8", 5});
}
