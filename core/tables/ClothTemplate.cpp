/*
 * Supplies the cloth table as literal rows with the keys "1" to "28", without gaps. Values are
 * matched to fields by position, so the field order of the row type and the order here must change
 * together. Keys are text; PreloadResourceData converts them to numbers for its shop list.
 */
#include "core/tables/ClothTemplate.h"

void ClothTemplate::AddRows(TemplateRegistry<ClothTemplate>& rows) {
    rows.Add({{}, "1", 1, 1, 1, 800, "boy_1", "Role_Man01_01"});
    rows.Add({{}, "2", 2, 2, 1, 5000, "boy_2", "Role_Man02_01"});
    rows.Add({{}, "3", 3, 1, 1, 2000, "boy_3", "Role_Man03_01"});
    rows.Add({{}, "4", 4, 0, 1, 5000, "boy_4", "Role_Man04_01"});
    rows.Add({{}, "5", 5, 0, 1, 5000, "boy_5", "Role_Man05_01"});
    rows.Add({{}, "6", 6, 2, 1, 5000, "boy_6", "Role_Man06_01"});
    rows.Add({{}, "7", 7, 1, 1, 5000, "boy_7", "Role_Man07_01"});
    // The first number starts over here: keys 1 and 8 both carry 1, and the third number tells
    // them apart, 1 for the boy row and 2 for the girl row.
    rows.Add({{}, "8", 1, 1, 2, 800, "girl_1", "Role_Woman01_01"});
    rows.Add({{}, "9", 2, 2, 2, 5000, "girl_2", "Role_Woman02_01"});
    rows.Add({{}, "10", 3, 1, 2, 2000, "girl_3", "Role_Woman03_01"});
    rows.Add({{}, "11", 4, 0, 2, 5000, "girl_4", "Role_Woman04_01"});
    rows.Add({{}, "12", 5, 0, 2, 5000, "girl_5", "Role_Woman05_01"});
    rows.Add({{}, "13", 6, 2, 2, 5000, "girl_6", "Role_Woman06_01"});
    rows.Add({{}, "14", 7, 1, 2, 5000, "girl_7", "Role_Woman07_01"});
    // The distance between partner rows changes from here on, so one key cannot be computed from
    // the other: it is 7 for keys 1 and 8, 2 for keys 15 and 17, and 1 for keys 27 and 28.
    rows.Add({{}, "15", 8, 1, 1, 3200, "boy_8", "Role_Man08_01"});
    rows.Add({{}, "16", 9, 1, 1, 4000, "boy_9", "Role_Man09_01"});
    rows.Add({{}, "17", 8, 1, 2, 4000, "girl_8", "Role_Woman08_01"});
    rows.Add({{}, "18", 9, 1, 2, 3200, "girl_9", "Role_Woman09_01"});
    rows.Add({{}, "19", 10, 1, 1, 4000, "boy_10", "Role_Man10_01"});
    rows.Add({{}, "20", 11, 2, 1, 5000, "boy_11", "Role_Man11_01"});
    rows.Add({{}, "21", 10, 1, 2, 4000, "girl_10", "Role_Woman10_01"});
    rows.Add({{}, "22", 11, 2, 2, 5000, "girl_11", "Role_Woman11_01"});
    // The heaven and hell outfits are never shown in the shop, so they have no icon or pickup model.
    rows.Add({{}, "23", 12, 0, 1, 5000, "", ""});
    rows.Add({{}, "24", 13, 0, 1, 5000, "", ""});
    rows.Add({{}, "25", 12, 0, 2, 5000, "", ""});
    rows.Add({{}, "26", 13, 0, 2, 5000, "", ""});
    // The pickup model of cloth 27 is spelled with a lower-case "m", as the model itself is named.
    rows.Add({{}, "27", 14, 2, 1, 2000, "boy_14", "Role_man14_01"});
    rows.Add({{}, "28", 14, 2, 2, 2000, "girl_14", "Role_Woman14_01"});
}
