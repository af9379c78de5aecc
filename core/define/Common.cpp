#include "core/define/Common.h"

#include "base/settings/SettingReader.h"
#include "core/tables/StringsTemplate.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

// Languages with their own column, by the lower-case name of the language; every other language
// (Arabic included: its column is never shown) reads English.
constexpr std::array<std::pair<std::string_view, std::string StringsTemplate::*>, 10> kLanguageColumns{{
    {"chinese", &StringsTemplate::text_zh},
    {"chinesetraditional", &StringsTemplate::text_cht},
    {"japanese", &StringsTemplate::text_jp},
    {"korean", &StringsTemplate::text_kr},
    {"french", &StringsTemplate::text_fr},
    {"german", &StringsTemplate::text_de},
    {"russian", &StringsTemplate::text_ru},
    {"vietnamese", &StringsTemplate::text_vi},
    {"italian", &StringsTemplate::text_it},
    {"portuguese", &StringsTemplate::text_br},
}};

}  // namespace

std::string Common::GetString(std::string_view key, platform::SystemLanguage language) {
    const StringsTemplate* row = StringsTemplate::Tem(key);
    if (!row) return {};
    std::string name(platform::Device::LanguageName(language));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    auto column = std::find_if(kLanguageColumns.begin(), kLanguageColumns.end(),
                               [&](const auto& entry) { return entry.first == name; });
    if (column == kLanguageColumns.end()) return row->text_en;
    const std::string& text = row->*(column->second);
    return text.empty() ? row->text_en : text;
}

// Without a settings record (its absence is logged by the reader) texts are shown in English.
std::string Common::GetString(std::string_view key) {
    const MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    return GetString(key, settings ? settings->Language : platform::SystemLanguage::English);
}
