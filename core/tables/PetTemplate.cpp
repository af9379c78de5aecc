/*
 * Lists the ten pets under keys "1" to "10", eight of them sold in the shop and two not. The
 * fields are positional: way of getting, price, icon, model, scale.
 */
#include "core/tables/PetTemplate.h"

void PetTemplate::AddRows(TemplateRegistry<PetTemplate>& rows) {
    rows.Add({{}, "1", 2, 5000, "pey_01", "B01_Dog01", 1.5f});
    // Icon numbers do not follow the keys (pet 2 uses "pey_04"), so an icon must be looked up.
    rows.Add({{}, "2", 2, 5000, "pey_04", "B01_Cat01", 1.74f});
    rows.Add({{}, "3", 1, 4000, "pey_05", "canima01", 1.875f});
    rows.Add({{}, "4", 1, 4000, "pey_03", "panda01", 1.845f});
    rows.Add({{}, "5", 1, 800, "pey_02", "pig01", 1.95f});
    rows.Add({{}, "6", 1, 2000, "pey_06", "OPAL_12_Design_Pet_06", 2.11f});
    rows.Add({{}, "7", 1, 3200, "pey_07", "OPAL_12_Design_Pet_07", 2.0f});
    rows.Add({{}, "8", 2, 5000, "pey_08", "OPAL_12_Design_Pet_08", 2.11f});
    // The hell and heaven pets come only from the heaven/hell choice and are never sold.
    rows.Add({{}, "9", 0, 0, "", "OPAL_12_Design_Pet_09", 1.0f});
    rows.Add({{}, "10", 0, 0, "", "OPAL_12_Design_Pet_10", 1.0f});
}
