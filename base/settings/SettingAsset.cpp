/*
 * Lays a JSON text over a settings record, and derives the current channel, the resource addresses
 * and the notice text from the record's fields. OverwriteFromJson parses the text, lets ReadFields
 * fill a copy through a FieldReader, and moves the copy over the record only when no field failed.
 * Array elements are read by small functions that hand the path of a problem back to the reader
 * that owns the array, so the outermost reader can name the exact spot for the log. GetCurrent,
 * GetBaseUrl and PingUrl compute their results anew from the fields on each call, so they follow a
 * successful overwrite at once.
 */
#include "base/settings/SettingAsset.h"

#include "platform/device/Paths.h"
#include "platform/io/Json.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <iterator>
#include <optional>

namespace MOSSA {
namespace {

using platform::Json;

// Reads the fields present in one JSON object into their targets; the first field of the wrong kind
// stops the reading and is remembered by its path. Values are never put into messages: the record
// holds secrets.
class FieldReader {
public:
    // Keeps a reference to the object, not a copy, so the JSON document must outlive the reader.
    FieldReader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {}

    const std::string& Problem() const { return problem_; }
    // An empty problem_ is what marks success, so a path handed to Fail must not be empty.
    bool Failed() const { return !problem_.empty(); }

    // Kinds are matched strictly: neither 1 nor "true" passes for a bool.
    void Read(const char* name, bool& target) {
        Visit(name, [&](const Json& value) { return Assign(value.is_boolean(), target, value); });
    }
    void Read(const char* name, std::string& target) {
        Visit(name, [&](const Json& value) { return Assign(value.is_string(), target, value); });
    }
    // Takes whole numbers as well as fractions, so a coordinate may be written 3 or 3.0.
    void Read(const char* name, float& target) {
        Visit(name, [&](const Json& value) { return Assign(value.is_number(), target, value); });
    }
    // Accepts a name only, not a number. A name LanguageFromName does not know counts as a wrong
    // kind and so fails the whole read.
    void Read(const char* name, platform::SystemLanguage& target) {
        Visit(name, [&](const Json& value) {
            if (!value.is_string()) return false;
            std::optional<platform::SystemLanguage> language =
                platform::Device::LanguageFromName(value.get_ref<const std::string&>());
            if (language) target = *language;
            return language.has_value();
        });
    }
    // The game's own enumerations by number or by enumerator name.
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Read(const char* name, Enum& target, std::initializer_list<const char*> names) {
        Visit(name, [&](const Json& value) {
            // Stays -1 unless a valid number or name is found, so a fraction, a bool, an unknown
            // name and an out-of-range number are all refused by the one check below.
            int index = -1;
            // Read wide, so a number beyond an int cannot wrap round onto a valid enumerator.
            if (value.is_number_integer())
                if (const auto number = value.get<std::int64_t>(); number >= 0 && number < std::ssize(names))
                    index = static_cast<int>(number);
            if (value.is_string()) {
                int at = 0;
                for (const char* candidate : names) {
                    if (value.get_ref<const std::string&>() == candidate) index = at;
                    ++at;
                }
            }
            if (index < 0 || index >= static_cast<int>(names.size())) return false;
            target = static_cast<Enum>(index);
            return true;
        });
    }
    // Replaces the target's content instead of adding to it: an empty JSON array empties the
    // target, an absent one leaves it alone. Elements are gathered aside first, so a bad element
    // leaves the target as it was.
    template <class Element, class ReadElement>
    void ReadArray(const char* name, std::vector<Element>& target, ReadElement readElement) {
        Visit(name, [&](const Json& value) {
            if (!value.is_array()) return false;
            std::vector<Element> elements;
            for (std::size_t i = 0; i < value.size() && !Failed(); ++i) {
                // Elements start from their defaults, as a freshly created record would.
                Element element{};
                // The element function has already recorded the precise path, such as
                // "channels[0].ads[1]". Returning false makes Visit call Fail with the plain array
                // name too, which has no effect because the first path is kept.
                if (!readElement(value[i], element, Path(name) + "[" + std::to_string(i) + "]"))
                    return !Failed();
                elements.push_back(std::move(element));
            }
            if (!Failed()) target = std::move(elements);
            return true;
        });
    }
    // Keeps the first path only. Outer levels report the same failure again with a shorter path,
    // and that must not replace the detailed one.
    void Fail(std::string path) {
        if (problem_.empty()) problem_ = std::move(path);
    }

private:
    // The common way in for each field. Once a problem is recorded nothing more is read, and an
    // explicit null is treated like an absent field, so the target keeps its value.
    template <class Check>
    void Visit(const char* name, Check check) {
        if (Failed()) return;
        auto found = object_.find(name);
        if (found == object_.end() || found->is_null()) return;
        if (!check(*found)) Fail(Path(name));
    }
    template <class Target>
    static bool Assign(bool matches, Target& target, const Json& value) {
        if (matches) target = value.get<Target>();
        return matches;
    }
    // The outermost reader has an empty path, which gives "GameName" and not ".GameName"; a nested
    // one gives "channels[2].appID".
    std::string Path(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

    const Json& object_;
    std::string path_;
    std::string problem_;
};

// A name's position is the number cast to the enumeration, so the order must match the
// enumerators: both 2 and "CDNServer" give CDNServer.
constexpr std::initializer_list<const char*> WebResLoadFromNames = {"LocalStreamingAssets", "LocalServer",
                                                                    "CDNServer"};
// Serves DeployTarget and each channel's channelType alike. Numbers 0 to 5 are accepted, and 4
// means the same as "Wechat".
constexpr std::initializer_list<const char*> DeployTargetNames = {"Oppo",  "WebHtml", "Vivo",
                                                                  "Mossa", "Wechat",  "InstantGame"};

// Reads an array element that must be an object with fields of its own.
template <class Element, class ReadFields>
auto ObjectElement(FieldReader& outer, ReadFields readFields) {
    // Holds the outer reader by reference, so the returned function may only be used while that
    // reader lives, as it is within one ReadArray call.
    return [&outer, readFields](const Json& value, Element& element, const std::string& path) {
        // Looking up a field in a non-object finds nothing, so without this check a stray number
        // in the array would pass as an element made of defaults.
        if (!value.is_object()) {
            outer.Fail(path);
            return false;
        }
        FieldReader fields(value, path);
        readFields(fields, element);
        // The nested reader ends with this element, so its problem has to be copied outward here.
        if (fields.Failed()) outer.Fail(fields.Problem());
        return !fields.Failed();
    };
}

// Reads an array element that must be a string.
auto StringElement(FieldReader& outer) {
    return [&outer](const Json& value, std::string& element, const std::string& path) {
        if (!value.is_string()) {
            outer.Fail(path);
            return false;
        }
        element = value.get<std::string>();
        return true;
    };
}

// Names are matched exactly, including case and odd spellings such as "CommandPostions", and names
// not listed are ignored. A new setting can be overridden only once it has a line here. With
// several wrong fields, the first in this order is the one reported, whatever their order in the
// text.
void ReadFields(FieldReader& reader, SettingAsset& asset) {
    reader.Read("Language", asset.Language);
    reader.Read("isSingleGameApp", asset.isSingleGameApp);
    reader.Read("isLoadFromAssetBundle", asset.isLoadFromAssetBundle);
    reader.Read("GameName", asset.GameName);
    reader.Read("MainAppName", asset.MainAppName);
    reader.Read("signature", asset.signature);
    reader.Read("isUseProductionServerInDebug", asset.isUseProductionServerInDebug);
    reader.ReadArray("nativeInstallGame", asset.nativeInstallGame, StringElement(reader));
    reader.Read("IsNeedHotFix", asset.IsNeedHotFix);
    reader.Read("IsRealtimeHotFix", asset.IsRealtimeHotFix);
    reader.Read("IsStaging", asset.IsStaging);
    reader.Read("IsEducationalApp", asset.IsEducationalApp);
    reader.Read("IsUsingServer", asset.IsUsingServer);
    reader.Read("IsClearCache", asset.IsClearCache);
    reader.ReadArray("PromoteGames", asset.PromoteGames,
                     ObjectElement<keyValuePair>(reader, [](FieldReader& fields, keyValuePair& pair) {
                         fields.Read("key", pair.key);
                         fields.Read("value", pair.value);
                     }));
    reader.ReadArray("SocialLinks", asset.SocialLinks,
                     ObjectElement<keyValuePair>(reader, [](FieldReader& fields, keyValuePair& pair) {
                         fields.Read("key", pair.key);
                         fields.Read("value", pair.value);
                     }));
    reader.Read("IsLogEnabled", asset.IsLogEnabled);
    reader.ReadArray(
        "CommandPostions", asset.CommandPostions,
        ObjectElement<platform::Vector2>(reader, [](FieldReader& fields, platform::Vector2& point) {
            fields.Read("x", point.x);
            fields.Read("y", point.y);
        }));
    reader.Read("IsParentControlEnable", asset.IsParentControlEnable);
    reader.Read("isChineseStoreEnable", asset.isChineseStoreEnable);
    reader.Read("showHealthNotice", asset.showHealthNotice);
    reader.Read("showMossaGameCode", asset.showMossaGameCode);
    reader.Read("code1", asset.code1);
    reader.Read("code2", asset.code2);
    reader.Read("code3", asset.code3);
    reader.Read("code4", asset.code4);
    reader.Read("code5", asset.code5);
    reader.Read("code6", asset.code6);
    reader.Read("ResLoadFrom", asset.ResLoadFrom, WebResLoadFromNames);
    reader.Read("LocalBaseUrl", asset.LocalBaseUrl);
    reader.Read("CDNBaseUrl", asset.CDNBaseUrl);
    reader.Read("InstantGameCDN", asset.InstantGameCDN);
    reader.Read("RootFolder", asset.RootFolder);
    reader.Read("BuildTime", asset.BuildTime);
    reader.Read("DeployTarget", asset.DeployTarget, DeployTargetNames);
    reader.ReadArray("channels", asset.channels,
                     ObjectElement<H5ChannelAds>(reader, [](FieldReader& fields, H5ChannelAds& channel) {
                         fields.Read("channelNameRemark", channel.channelNameRemark);
                         fields.Read("channelType", channel.channelType, DeployTargetNames);
                         fields.Read("appID", channel.appID);
                         fields.Read("appSecret", channel.appSecret);
                         // The element function is bound to fields, not to the outer reader, so a
                         // bad entry is first recorded in this channel's reader and then passed on
                         // by ObjectElement.
                         fields.ReadArray("ads", channel.ads, StringElement(fields));
                         fields.Read("keepDataFile", channel.keepDataFile);
                         fields.Read("keepCodeFile", channel.keepCodeFile);
                     }));
}

// "https://cdn.example.com:8080/res" → "cdn.example.com".
std::string HostOf(const std::string& url) {
    // Without a scheme the host starts at the first character, so "localhost:8080/res" gives
    // "localhost"; an empty text gives an empty host.
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const std::size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// The pointer leads into channels, so it is valid only until that vector changes; a successful
// OverwriteFromJson replaces it.
const H5ChannelAds* SettingAsset::GetCurrent() const {
    for (const H5ChannelAds& channel : channels)
        if (channel.channelType == DeployTarget) return &channel;
    platform::Log::Error("No channel info set for current deploy target");
    return nullptr;
}

// The parts are joined as stored, with no slash trimmed: "base", "root" and "t1" give
// "base/root/t1/", while an empty RootFolder gives "base//t1/".
std::string SettingAsset::GetBaseUrl() const {
    switch (ResLoadFrom) {
        case WebResLoadFrom::LocalStreamingAssets: {
            // Read-only app data, next to the program.
            const std::string dataFolder = platform::Paths::ResourceFolder().string();
            // For InstantGame the path steps out of the resource folder into CustomCloudAssets
            // beside it.
            return "file:///" + dataFolder +
                   (DeployTarget == DeployTargetEnum::InstantGame ? "/../CustomCloudAssets/" : "/");
        }
        case WebResLoadFrom::CDNServer:
            // RootFolder and BuildTime play no part here. The ending %252F is a slash
            // percent-encoded twice: decoded once it is %2F, decoded again "/".
            if (DeployTarget == DeployTargetEnum::InstantGame) return InstantGameCDN + "/CUS%252F";
            return CDNBaseUrl + "/" + RootFolder + "/" + BuildTime + "/";
        case WebResLoadFrom::LocalServer:
        default:
            return LocalBaseUrl + "/" + RootFolder + "/" + BuildTime + "/";
    }
}

std::string SettingAsset::PingUrl() const {
    switch (ResLoadFrom) {
        case WebResLoadFrom::LocalStreamingAssets:
            return "127.0.0.1";
        case WebResLoadFrom::LocalServer:
            return HostOf(LocalBaseUrl);
        case WebResLoadFrom::CDNServer:
            return HostOf(CDNBaseUrl);
    }
    // Reached only by a value outside the three enumerators, for which GetBaseUrl uses the local
    // server's address.
    return "";
}

std::string SettingAsset::GetCopyRightString() const {
    return code6 + " " + code3 + " " + code2 + "\n" + code1 + " " + code4 + " " + code5;
}

bool SettingAsset::OverwriteFromJson(std::string_view text, std::string_view source) {
    Json document;
    try {
        // An empty text also ends up as a parse error. The handler for parse_error has to stand
        // before the one for its base class exception, which would otherwise take both.
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser's own message quotes the text around the fault, which may be a secret.
        platform::Log::Error("{} is not valid JSON (byte {}); the settings keep their values", source,
                             error.byte);
        return false;
    } catch (const Json::exception& error) {
        // A number beyond any type (1e999) is refused by the parser with an exception of its own kind.
        platform::Log::Error(
            "{} holds a value the reader cannot take (JSON error {}); the settings keep their values", source,
            error.id);
        return false;
    }
    // Texts such as "[]" or "null" are valid JSON but hold no fields; unchecked, they would count
    // as a successful overwrite that changed nothing.
    if (!document.is_object()) {
        platform::Log::Error("{} does not hold a JSON object; the settings keep their values", source);
        return false;
    }
    // Fields read before a faulty one are already written to their targets, so the reading works
    // on a copy. With a good "GameName" and "IsStaging" given as "yes", the new name is dropped
    // along with the copy.
    SettingAsset updated = *this;
    FieldReader reader(document, "");
    ReadFields(reader, updated);
    if (reader.Failed()) {
        platform::Log::Error("{}: the field {} has the wrong kind of value; the settings keep their values",
                             source, reader.Problem());
        return false;
    }
    *this = std::move(updated);
    // Also true for "{}", which is a valid override that changes nothing.
    return true;
}

}  // namespace MOSSA
