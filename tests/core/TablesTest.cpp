/*
 * Checks the game's built-in tables in three ways: how keys are looked up, what selected cells
 * contain, and how rows relate to one another. Tem finds one row from a key or its parts, Lis
 * returns the rows whose leading parts match, in table order, and Dic is the shared table behind
 * both. A small table defined here fixes the key rules independently of the game data. The row
 * ranges and key lists are written out in full, so adding, removing or reordering rows means
 * changing the expectations too.
 */
#include "core/tables/ClothTemplate.h"
#include "core/tables/GDPRTemplate.h"
#include "core/tables/LevelTemplate.h"
#include "core/tables/PetTemplate.h"
#include "core/tables/RewardPetTemplate.h"
#include "core/tables/RewardSkinTemplate.h"
#include "core/tables/SoundTemplate.h"
#include "core/tables/StageTemplate.h"
#include "core/tables/StringsTemplate.h"
#include "core/tables/SuitClothTemplate.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

// Keeps the order of the rows, so comparing the result checks their sequence as well as their
// presence. It works for a row type that has a string member named key.
template <class Row>
std::vector<std::string> KeysOf(const std::vector<const Row*>& rows) {
    std::vector<std::string> keys;
    for (const Row* row : rows)
        keys.push_back(row->key);
    return keys;
}

// Both ends are included: 1 and 3 give "1", "2", "3". A first number above the last gives an empty
// list.
std::vector<std::string> NumberKeys(int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i)
        keys.push_back(std::to_string(i));
    return keys;
}

// A table used only here, to pin the key rules on keys of several parts and keys that are prefixes of
// others.
class KeyRuleTemplate : public TemplateTable<KeyRuleTemplate> {
public:
    std::string key;

private:
    // AddRows is private, and the base class template needs this to call it.
    friend class TemplateTable<KeyRuleTemplate>;
    static void AddRows(TemplateRegistry<KeyRuleTemplate>& rows) {
        // The keys are picked to share characters without sharing parts: "70" and "77:7" begin
        // like "7", and "Common:bgm" begins like "Common:bg". The empty braces in a row initialise
        // its base class, then comes the key.
        for (const char* key : {"7", "70", "7:1", "7:1:2", "Common:bg", "Common:bgm", "77:7"})
            rows.Add({{}, key});
        rows.Add({{}, "7"});  // a repeated key keeps its first row
    }
};

}  // namespace

TEST(TablesTest, TemAcceptsIntegersAndTextsAlike) {
    // These comparisons are between row addresses, so equal means the very same row. Two null
    // results would be equal too, which is why a separate check against null follows.
    EXPECT_EQ(LevelTemplate::Tem(7), LevelTemplate::Tem("7"));
    EXPECT_EQ(LevelTemplate::Tem(7), LevelTemplate::Tem(std::string("7")));
    EXPECT_EQ(LevelTemplate::Tem(7u), LevelTemplate::Tem(7L));
    ASSERT_NE(LevelTemplate::Tem(7), nullptr);
    EXPECT_EQ(LevelTemplate::Tem(7)->key, "7");
    // 0 and 241 lie just outside the rows 1 to 240. A missing key gives null.
    EXPECT_EQ(LevelTemplate::Tem(0), nullptr);
    EXPECT_EQ(LevelTemplate::Tem(241), nullptr);
    EXPECT_EQ(LevelTemplate::Tem(-1), nullptr);
    EXPECT_EQ(LevelTemplate::Tem("07"), nullptr);  // keys carry no leading zeros
    EXPECT_EQ(LevelTemplate::Tem(""), nullptr);

    EXPECT_EQ(SoundTemplate::Tem("Common", "bg"), SoundTemplate::Tem("Common:bg"));
    EXPECT_NE(SoundTemplate::Tem("Common", "bg"), nullptr);
    // Parts are joined with a colon whatever their types, so 7, 1, 2 becomes "7:1:2", and a text
    // part may be mixed with a number.
    EXPECT_EQ(KeyRuleTemplate::Tem(7, 1, 2), KeyRuleTemplate::Tem("7:1:2"));
    EXPECT_EQ(KeyRuleTemplate::Tem("7", 1), KeyRuleTemplate::Tem(7, "1"));
    EXPECT_EQ(KeyRuleTemplate::Tem(7, 1)->key, "7:1");
    // Eight rows were added, but the second "7" was dropped.
    EXPECT_EQ(KeyRuleTemplate::Dic().Count(), 7);
}

TEST(TablesTest, LisMatchesWholePartsOnly) {
    // The calls differ in the number and type of their arguments, so each is wrapped in a function
    // with one common signature.
    struct Case {
        std::function<std::vector<const KeyRuleTemplate*>()> lis;
        std::vector<std::string> expected;
    };
    // A row matches when its leading parts equal the given ones, and the row with exactly that key
    // is included. For 7 that gives "7", "7:1" and "7:1:2", but not "70" or "77:7". No arguments
    // give the whole table, and a prefix nobody has gives an empty list.
    const std::vector<Case> cases = {
        {[] { return KeyRuleTemplate::Lis(); },
         {"7", "70", "7:1", "7:1:2", "Common:bg", "Common:bgm", "77:7"}},
        {[] { return KeyRuleTemplate::Lis(7); }, {"7", "7:1", "7:1:2"}},
        {[] { return KeyRuleTemplate::Lis("7"); }, {"7", "7:1", "7:1:2"}},
        {[] { return KeyRuleTemplate::Lis(7, 1); }, {"7:1", "7:1:2"}},
        {[] { return KeyRuleTemplate::Lis(70); }, {"70"}},
        {[] { return KeyRuleTemplate::Lis("Common"); }, {"Common:bg", "Common:bgm"}},
        {[] { return KeyRuleTemplate::Lis("Common", "bg"); }, {"Common:bg"}},
        {[] { return KeyRuleTemplate::Lis(8); }, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(KeysOf(cases[i].lis()), cases[i].expected) << "case " << i;
}

TEST(TablesTest, EveryTableHasItsRowsInTableOrder) {
    EXPECT_EQ(KeysOf(LevelTemplate::Lis()), NumberKeys(1, 240));
    EXPECT_EQ(KeysOf(StageTemplate::Lis()), NumberKeys(1, 48));
    EXPECT_EQ(KeysOf(ClothTemplate::Lis()), NumberKeys(1, 28));
    EXPECT_EQ(KeysOf(SuitClothTemplate::Lis()), NumberKeys(1, 14));
    EXPECT_EQ(KeysOf(PetTemplate::Lis()), NumberKeys(1, 10));
    EXPECT_EQ(KeysOf(RewardSkinTemplate::Lis()), NumberKeys(1, 9));
    EXPECT_EQ(KeysOf(RewardPetTemplate::Lis()), NumberKeys(1, 8));
    // Just the two ends and the count are checked here; 1001 to 1025 is 25 numbers, which fits a
    // run without gaps.
    EXPECT_EQ(KeysOf(GDPRTemplate::Lis()).front(), "@1001");
    EXPECT_EQ(KeysOf(GDPRTemplate::Lis()).back(), "@1025");
    EXPECT_EQ(GDPRTemplate::Dic().Count(), 25);
    EXPECT_EQ(
        KeysOf(SoundTemplate::Lis()),
        (std::vector<std::string>{"Common:bg", "Common:button", "Common:win", "Common:lose", "Common:hit",
                                  "Common:glass", "Common:item", "Common:gold", "Common:cheer", "Common:bike",
                                  "Common:car", "Common:throw", "Common:good", "Common:bad"}));
    // This is table order, not sorted order: "105700" stands before "105601", so sorting this list
    // would break the check.
    EXPECT_EQ(KeysOf(StringsTemplate::Lis()),
              (std::vector<std::string>{
                  "ui_guide_01", "ui_guide_02",   "ui_guide_03",   "ui_loading",    "ui_success",
                  "ui_next",     "ui_tapToStart", "ui_error_1",    "ui_error_2",    "ui_error_3",
                  "ui_level",    "setting_main",  "setting_debug", "setting_speed", "setting_selectLevel",
                  "100100",      "100101",        "100200",        "100300",        "100400",
                  "100401",      "100402",        "100500",        "100501",        "100600",
                  "100601",      "100602",        "100700",        "100701",        "100702",
                  "100800",      "100900",        "101000",        "101001",        "101002",
                  "101100",      "101101",        "101102",        "101103",        "101200",
                  "101201",      "101202",        "101203",        "101300",        "101301",
                  "101302",      "101303",        "101400",        "101500",        "101600",
                  "101700",      "102000",        "102001",        "102100",        "102200",
                  "102300",      "102600",        "103000",        "103300",        "103301",
                  "103400",      "105600",        "105700",        "105601",        "105800",
                  "106200",      "107000",        "nextday",       "thirdday",      "fourthday"}));
}

// Spot values chosen where a slip in copying or in the row rules would show.
TEST(TablesTest, SpotValuesMatchTheDesign) {
    using Value = std::variant<int, float, bool, std::string>;
    // Columns have different types, so both sides are held in one variant. Variants are equal only
    // if they hold the same alternative, which means a float column needs 6.0f and not 6. Texts
    // are wrapped in std::string because a bare literal could be taken for a bool.
    struct Spot {
        const char* table;
        std::string key;
        const char* column;
        Value expected;
        // Deferred, so the table is read in the loop at the end and not while the list is being
        // built.
        std::function<Value()> actual;
    };
// A macro, because the table and the column are needed both as code and as text for the failure
// message. The key has to name an existing row, since the lambda dereferences what Tem returns.
#define SPOT(Table, key, Column, expected)                                                   \
    Spot {                                                                                   \
#Table, key, #Column, Value(expected), [] { return Value(Table::Tem(key)->Column); } \
    }
    // Many spots sit where a pattern turns. Level 60 uses scene 60, 61 and 62 use the two Loop
    // scenes, and 63 is back at scene 3; 181 starts another cycle of 60 with Loop_1. Stage icons
    // repeat after ten, so stage 11 has the icon of stage 1. With six levels to a stage, stage 40
    // ends at level 240, and stage 41 has an empty level list.
    const std::vector<Spot> spots = {
        SPOT(LevelTemplate, "1", SceneName_AB, std::string("LevelNew_Stage_92_1")),
        SPOT(LevelTemplate, "3", LevelType, 3),
        SPOT(LevelTemplate, "3", ResultActionType_92, 6),
        SPOT(LevelTemplate, "3", SkinProgressFactor_92, 20),
        SPOT(LevelTemplate, "6", IsAdditionLevel_92, 1),
        SPOT(LevelTemplate, "6", ResultActionType_92, 5),
        SPOT(LevelTemplate, "6", SkinProgressFactor_92, 30),
        SPOT(LevelTemplate, "50", SkinProgressFactor_92, 30),
        SPOT(LevelTemplate, "53", SkinProgressFactor_92, 40),
        SPOT(LevelTemplate, "57", SkinProgressFactor_92, 25),
        SPOT(LevelTemplate, "60", SceneName_AB, std::string("LevelNew_Stage_92_60")),
        SPOT(LevelTemplate, "60", SkinProgressFactor_92, 25),
        SPOT(LevelTemplate, "61", SceneName_AB, std::string("LevelNew_Stage_92_Loop_1")),
        SPOT(LevelTemplate, "61", SkinProgressFactor_92, 40),
        SPOT(LevelTemplate, "62", SceneName_AB, std::string("LevelNew_Stage_92_Loop_2")),
        SPOT(LevelTemplate, "63", SceneName_AB, std::string("LevelNew_Stage_92_3")),
        SPOT(LevelTemplate, "181", SceneName_AB, std::string("LevelNew_Stage_92_Loop_1")),
        SPOT(LevelTemplate, "240", SceneName_AB, std::string("LevelNew_Stage_92_60")),
        SPOT(LevelTemplate, "240", IsAdditionLevel_92, 1),
        SPOT(LevelTemplate, "240", MoveSpeed, 6.0f),
        SPOT(LevelTemplate, "4", ResultActionType_92, 3),
        SPOT(StageTemplate, "1", Levels_AB, std::string("1,2,3,4,5,6")),
        SPOT(StageTemplate, "1", Icon_92, std::string("gktp01")),
        SPOT(StageTemplate, "10", Icon_92, std::string("gktp10")),
        SPOT(StageTemplate, "11", Icon_92, std::string("gktp01")),
        SPOT(StageTemplate, "40", Levels_AB, std::string("235,236,237,238,239,240")),
        SPOT(StageTemplate, "41", Levels_AB, std::string()),
        SPOT(StageTemplate, "48", Icon_92, std::string()),
        SPOT(ClothTemplate, "1", Price, 800),
        SPOT(ClothTemplate, "14", Icon, std::string("girl_7")),
        SPOT(ClothTemplate, "17", Price, 4000),
        SPOT(ClothTemplate, "18", Price, 3200),
        SPOT(ClothTemplate, "22", GetWay, 2),
        SPOT(ClothTemplate, "23", Icon, std::string()),
        SPOT(ClothTemplate, "23", Prefab, std::string()),
        SPOT(ClothTemplate, "26", ClothIndex, 13),
        SPOT(ClothTemplate, "27", Prefab, std::string("Role_man14_01")),
        SPOT(ClothTemplate, "28", Gender, 2),
        SPOT(SuitClothTemplate, "8", ClothIds, std::string("15,17")),
        SPOT(SuitClothTemplate, "14", ClothIds, std::string("27,28")),
        SPOT(PetTemplate, "2", Icon, std::string("pey_04")),
        SPOT(PetTemplate, "4", Scale, 1.845f),
        SPOT(PetTemplate, "6", Prefab, std::string("OPAL_12_Design_Pet_06")),
        SPOT(PetTemplate, "9", Icon, std::string()),
        SPOT(PetTemplate, "10", GetWay, 0),
        SPOT(RewardSkinTemplate, "4", LevelSkinId, 14),
        SPOT(RewardSkinTemplate, "9", ResultSkinId, 1),
        SPOT(RewardPetTemplate, "5", LevelPetId, 8),
        SPOT(RewardPetTemplate, "8", LevelPetId, 5),
        SPOT(SoundTemplate, "Common:bg", IsLoop, true),
        SPOT(SoundTemplate, "Common:hit", Volume, 0.6f),
        SPOT(SoundTemplate, "Common:throw", MutexSoundID, std::string("Common:throw")),
        SPOT(SoundTemplate, "Common:hit", MutexSoundID, std::string()),
        SPOT(SoundTemplate, "Common:gold", Name, std::string("gold")),
        SPOT(StringsTemplate, "ui_error_1", text_en,
             std::string("Internet connection lost, please check it out and try again.")),
        SPOT(StringsTemplate, "ui_error_2", text_en,
             std::string("Ads are not ready yet. Please try again in a few seconds.")),
        SPOT(StringsTemplate, "ui_error_3", text_en, std::string("The video is not finished playing.")),
        SPOT(StringsTemplate, "ui_level", text_en, std::string("LEVEL {0}")),
        SPOT(StringsTemplate, "ui_tapToStart", text_en, std::string("TAP TO START")),
        SPOT(StringsTemplate, "100100", text_en, std::string("I drunk too much last night...")),
        SPOT(GDPRTemplate, "@1003", text, std::string("Awesome! I support that!")),
        SPOT(GDPRTemplate, "@1004", text, std::string("Manage Data Settings")),
        SPOT(GDPRTemplate, "@1012", text, std::string("Analytics & Support")),
        SPOT(GDPRTemplate, "@1014", text, std::string("Advertising")),
        SPOT(GDPRTemplate, "@1021", text, std::string("Let me fix my settings")),
        SPOT(GDPRTemplate, "@1022", text, std::string("I understand")),
        SPOT(GDPRTemplate, "@1025", text, std::string()),
    };
#undef SPOT
    for (const Spot& spot : spots)
        EXPECT_EQ(spot.actual(), spot.expected) << spot.table << " " << spot.key << " " << spot.column;
}

// The rules behind the level and stage rows, over every row.
TEST(TablesTest, LevelRowsFollowTheirBlockAndCycle) {
    for (const LevelTemplate* level : LevelTemplate::Lis()) {
        // The keys are plain numbers from 1 to 240, so the conversion cannot throw.
        const int k = std::stoi(level->key);
        SCOPED_TRACE("level " + level->key);
        // Comparing two conditions checks both directions: levels 3, 9, 15 and so on have the
        // type, and no other level has it. The three checks below work the same way, with 6, 12,
        // 18 for the remainder 0.
        EXPECT_EQ(level->LevelType == 3, k % 6 == 3);
        EXPECT_EQ(level->ResultActionType_92 == 6, k % 6 == 3);  // the special level is the Prank
        EXPECT_EQ(level->IsAdditionLevel_92 == 1, k % 6 == 0);
        EXPECT_EQ(level->ResultActionType_92 == 5, k % 6 == 0);  // the change level is the Honeymoon
        // Taking one off before the remainder keeps multiples of 60 in place: 60 and 240 map to
        // 60, while 61 maps to 1. A plain remainder would give 0 for them, a key without a row.
        const LevelTemplate* sameInCycle = LevelTemplate::Tem((k - 1) % 60 + 1);
        EXPECT_EQ(level->SkinProgressFactor_92, sameInCycle->SkinProgressFactor_92);
    }
    // The set drops repeats. The total of 62 is made up of 60 numbered scenes and the two Loop
    // scenes that stand in for the first two when the levels repeat.
    std::set<std::string> scenes;
    for (const LevelTemplate* level : LevelTemplate::Lis())
        scenes.insert(level->SceneName_AB);
    EXPECT_EQ(scenes.size(), 62u);
}

TEST(TablesTest, StringsHaveEnglishAndChineseForEveryKey) {
    for (const StringsTemplate* row : StringsTemplate::Lis()) {
        EXPECT_FALSE(row->text_en.empty()) << row->key;
        EXPECT_FALSE(row->text_zh.empty()) << row->key;
    }
    // These rows hold several wordings in one cell, separated by "|||", and both languages must
    // offer the same number.
    for (const char* key : {"nextday", "thirdday", "fourthday"}) {
        for (const std::string& text :
             {StringsTemplate::Tem(key)->text_en, StringsTemplate::Tem(key)->text_zh}) {
            std::size_t separators = 0;
            // The search goes on three characters further, past the separator just found; moving
            // by one would count a run of four bars twice.
            for (std::size_t at = text.find("|||"); at != std::string::npos; at = text.find("|||", at + 3))
                ++separators;
            EXPECT_EQ(separators, 2u) << key << ": three alternatives";
        }
    }
}

TEST(TablesTest, SuitsAndRewardCyclesNameExistingRows) {
    for (const SuitClothTemplate* suit : SuitClothTemplate::Lis()) {
        const std::string& ids = suit->ClothIds;
        const std::size_t comma = ids.find(',');
        // Fatal, because without a comma the position plus one wraps to 0, and both halves below
        // would be the whole text.
        ASSERT_NE(comma, std::string::npos) << suit->key;
        // The first id is the boy's and the second the girl's: "15,17" gives cloths 15 and 17. The
        // pieces are used as keys unchanged, so a space after the comma would find no row.
        const ClothTemplate* boy = ClothTemplate::Tem(ids.substr(0, comma));
        const ClothTemplate* girl = ClothTemplate::Tem(ids.substr(comma + 1));
        // Must stop the test here, as both rows are dereferenced next.
        ASSERT_TRUE(boy && girl) << suit->key;
        EXPECT_EQ(boy->Gender, 1) << suit->key;
        EXPECT_EQ(girl->Gender, 2) << suit->key;
        // The two cloths of a suit carry the same index, and this is what ties them together
        // across the genders.
        EXPECT_EQ(boy->ClothIndex, girl->ClothIndex) << suit->key;
    }
    // Reward ids are keys of suits and not of single cloths: row 4 names 14, which is the suit of
    // cloths 27 and 28.
    for (const RewardSkinTemplate* row : RewardSkinTemplate::Lis()) {
        EXPECT_NE(SuitClothTemplate::Tem(row->ResultSkinId), nullptr) << row->key;
        EXPECT_NE(SuitClothTemplate::Tem(row->LevelSkinId), nullptr) << row->key;
    }
    // Row 5 names pet 8, for instance; the order of the rewards is not that of the pets.
    for (const RewardPetTemplate* row : RewardPetTemplate::Lis())
        EXPECT_NE(PetTemplate::Tem(row->LevelPetId), nullptr) << row->key;
}

TEST(TablesTest, RowsAreSharedAndBuiltOnce) {
    const LevelTemplate* first = LevelTemplate::Tem(12);
    // Compares addresses: both calls must return the same table, not two equal copies.
    EXPECT_EQ(&LevelTemplate::Dic(), &LevelTemplate::Dic());
    EXPECT_EQ(LevelTemplate::Dic().Count(), 240);
    // Level keys have a single part, so the list for 12 starts with the row that Tem returned. The
    // last check shows that its address has not changed after the other calls.
    EXPECT_EQ(LevelTemplate::Lis(12).front(), first);
    EXPECT_EQ(LevelTemplate::Tem(12), first);
}
