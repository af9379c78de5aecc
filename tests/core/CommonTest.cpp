/*
 * Looks up translated text by key, first with a language passed in the call and then with the one
 * held in the shared settings object. Expected texts are largely read from the string table's own
 * rows, so a changed translation does not break them. The second test must obtain the settings
 * before it can switch their language.
 */
#include "base/settings/SettingReader.h"
#include "core/define/Common.h"
#include "core/tables/StringsTemplate.h"

#include "platform/device/Paths.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::SystemLanguage;

namespace {

// A key whose given column is empty, to see the English fallback.
std::string KeyWithEmpty(std::string StringsTemplate::*column) {
    for (const StringsTemplate& row : StringsTemplate::Dic())
        if ((row.*column).empty() && !row.text_en.empty()) return row.key;
    // Empty when no row qualifies; the caller asserts on this first, because it dereferences the
    // row it then looks up.
    return {};
}

TEST(CommonTest, GetStringPicksTheLanguageColumnWithEnglishFallback) {
    const StringsTemplate& row = *StringsTemplate::Tem("ui_error_1");
    EXPECT_EQ(Common::GetString("ui_error_1", SystemLanguage::English),
              "Internet connection lost, please check it out and try again.");
    EXPECT_EQ(Common::GetString("ui_error_1", SystemLanguage::Chinese), row.text_zh);
    EXPECT_FALSE(row.text_zh.empty());
    // Spanish and the simplified-Chinese name itself have no column of their own.
    EXPECT_EQ(Common::GetString("ui_error_1", SystemLanguage::Spanish), row.text_en);
    EXPECT_EQ(Common::GetString("ui_error_1", SystemLanguage::ChineseSimplified), row.text_en);

    const std::string japaneseMissing = KeyWithEmpty(&StringsTemplate::text_jp);
    ASSERT_FALSE(japaneseMissing.empty());
    EXPECT_EQ(Common::GetString(japaneseMissing, SystemLanguage::Japanese),
              StringsTemplate::Tem(japaneseMissing)->text_en);

    EXPECT_EQ(Common::GetString("no_such_key", SystemLanguage::English), "");
    EXPECT_EQ(Common::GetString("", SystemLanguage::English), "");
}

TEST(CommonTest, GetStringFollowsTheDisplayLanguageOfTheSettings) {
    testsupport::TempDir resources;
    // The resource folder is process-wide, so the old one is saved and put back ahead of the null
    // assertion, which would otherwise return with the temporary folder still set.
    const auto programResources = platform::Paths::ResourceFolder();
    platform::Paths::SetResourceFolder(resources.Path());
    std::ofstream(resources / "SettingAsset.json") << "{}";
    MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    platform::Paths::SetResourceFolder(programResources);
    ASSERT_NE(settings, nullptr);

    // GetString without a language reads this same object, so its value is restored for later
    // tests.
    const platform::SystemLanguage before = settings->Language;
    settings->Language = SystemLanguage::Chinese;
    EXPECT_EQ(Common::GetString("ui_level"), StringsTemplate::Tem("ui_level")->text_zh);
    settings->Language = SystemLanguage::English;
    EXPECT_EQ(Common::GetString("ui_level"), "LEVEL {0}");
    settings->Language = before;
}

}  // namespace
