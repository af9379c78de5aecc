/*
 * Pairs outfits into fourteen suits, each stored as one text with the boy's cloth key first.
 */
#include "core/tables/SuitClothTemplate.h"

void SuitClothTemplate::AddRows(TemplateRegistry<SuitClothTemplate>& rows) {
    rows.Add({{}, "1", "1,8"});
    rows.Add({{}, "2", "2,9"});
    rows.Add({{}, "3", "3,10"});
    rows.Add({{}, "4", "4,11"});
    rows.Add({{}, "5", "5,12"});
    rows.Add({{}, "6", "6,13"});
    rows.Add({{}, "7", "7,14"});
    // The distance between the two keys varies, seven in suit 1 (1 and 8) but two here, so a
    // partner cannot be calculated from one key.
    rows.Add({{}, "8", "15,17"});
    rows.Add({{}, "9", "16,18"});
    rows.Add({{}, "10", "19,21"});
    rows.Add({{}, "11", "20,22"});
    rows.Add({{}, "12", "23,25"});  // hell outfits of the heaven/hell choice
    rows.Add({{}, "13", "24,26"});  // heaven outfits
    rows.Add({{}, "14", "27,28"});
}
