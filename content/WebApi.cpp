/*
 * Fetches the configuration, checks it and stores it where GetWebApiLevelConfig and the small
 * getters read it back. Awake registers the instance and calls GetConfig, which starts
 * PostRoutine; OnPostDone then judges the reply. A good reply goes through StoreConfiguration to
 * ResManager::ConfigIsReady, while a failed one goes to RetryDecision, which asks again or settles
 * the outcome. LoadNum carries the number of failures from one attempt to the next, and the
 * preference store keeps the general values for later runs.
 */
#include "content/WebApi.h"

#include "content/ContentSettings.h"
#include "content/NetWorkListen.h"
#include "content/ResManager.h"
#include "content/WebResDataManager.h"
#include "platform/device/Device.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Handle.h"

#include <algorithm>
#include <charconv>
#include <climits>

using platform::Json;
using platform::Log;
using platform::PlayerPrefs;

namespace {

// Awake fills the handle, so Instance() has nothing to return before the component exists;
// GetConfig checks for that.
platform::Handle<WebApi>& InstanceHandle() {
    static platform::Handle<WebApi> instance;
    return instance;
}

// An integer written as a JSON number or as a numeric string.
std::optional<long long> AsInteger(const Json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        long long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be a number: "12" gives 12, while "12px", " 12" and "" give nothing.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
    }
    return std::nullopt;
}

// The result points into the given object and is valid as long as the parsed document lives. A
// value that is not an object gives null, so lookups can be chained without type checks.
const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// A number outside [low, high] is refused with a log line; the stored value stays as it was.
void StoreInt(const Json& object, const char* member, const char* key, long long low = INT_MIN,
              long long high = INT_MAX) {
    const Json* value = Member(object, member);
    if (!value) return;
    // A missing or non-numeric member leaves the stored value alone without a log line; just the
    // range test below reports.
    const auto number = AsInteger(*value);
    if (!number) return;
    // A download_stage_count of 300, for instance, exceeds the limit of 240, so the previously
    // stored count stays.
    if (*number < low || *number > high) {
        Log::Warning("configuration value " + std::string(member) + " = " + std::to_string(*number) +
                     " is outside " + std::to_string(low) + ".." + std::to_string(high) + "; ignored");
        return;
    }
    // The cast loses nothing, because the default bounds are those of int and the callers that
    // pass their own use 0 to 240.
    PlayerPrefs::SetInt(key, static_cast<int>(*number));
    PlayerPrefs::Save();
}

// Prefetch and reserve counts are numbers of levels: more than the game has would only stall the queue.
constexpr int MaxStageCount = 240;

}  // namespace

WebApi* WebApi::Instance() {
    return InstanceHandle().Get();
}

void WebApi::Awake() {
    InstanceHandle() = this;
    GetConfig();
}

std::string WebApi::RequestBody() {
    // The ordered type keeps the members in the order they are added, so the body text is the same
    // for the same application id.
    platform::OrderedJson body;
    body["appid"] = GetPackageName();
    body["channel"] = "OPPO_H5";
    body["vname"] = "1.1.0";
    body["ugroup"] = 1010;
    body["cversion"] = -999;
    return body.dump();
}

void WebApi::GetConfig() {
    if (platform::Device::InternetReachability() == platform::NetworkReachability::NotReachable) {
        Log::Info("<color=red>未连接网络</color>");
        // The listener is opened before the failure is reported; ResManager::ConfigIsReady closes
        // it once a configuration is available.
        NetWorkListen::Open();
        ResManager::InitFaild();
        return;
    }
    WebApi* instance = Instance();
    if (!instance) return;
    const std::string body = RequestBody();
    Log::Info(body);
    platform::Routines::Start(*instance,
                              instance->PostRoutine(ContentSettings::ConfigServerUrl() + getconfig, body));
}

platform::Routine WebApi::PostRoutine(std::string url, std::string body) {
    Log::Info("访问服务器 " + url);
    const auto request = platform::HttpRequest::Send({.Method = "POST",
                                                      .Url = url,
                                                      .Headers = {{"Content-Type", "application/json"}},
                                                      .Body = std::move(body),
                                                      .TimeoutMs = ContentSettings::RequestTimeoutMs()});
    // Resumes when the request has finished, with or without an error; OnPostDone tells the two
    // apart.
    co_await request;
    OnPostDone(url, *request);
}

void WebApi::OnPostDone(const std::string& url, const platform::HttpRequest& request) {
    if (!request.Error().empty()) {
        Log::Error("url : " + url + " ------------Post error is :" + request.Error());
        RetryDecision();
        return;
    }
    const std::string reply = request.Text();
    Log::Info("---------Post request successed:" + reply);
    std::string error;
    const auto parsed = platform::JsonParser::Parse(reply, &error);
    const Json* rtValue = parsed ? Member(*parsed, "rt") : nullptr;
    const auto rt = rtValue ? AsInteger(*rtValue) : std::nullopt;
    // An unparsable reply, a missing "rt" and an "rt" that is not an integer all end here and
    // count as a failed attempt.
    if (!rt) {
        Log::Error("url : " + url + " ------------Post error is :malformed reply " + error);
        RetryDecision();
        return;
    }
    // Code 9 asks for another attempt. Code 0 carries a configuration to store; other codes store
    // nothing and go on to ConfigIsReady with the values already held.
    if (*rt == 9) {
        RetryDecision();
        return;
    }
    if (*rt == 0 && !StoreConfiguration(reply, error)) {
        Log::Error("url : " + url + " ------------Post error is :malformed configuration " + error);
        RetryDecision();
        return;
    }
    ResManager::ConfigIsReady();
}

bool WebApi::StoreConfiguration(const std::string& reply, std::string& error) {
    // Dereferenced below without a test, so the caller must pass text that parses; OnPostDone has
    // already parsed the same reply.
    const auto parsed = platform::JsonParser::Parse(reply, &error);
    const Json* conf = Member(*parsed, "conf");
    if (!conf || !conf->is_object()) {
        error = "no conf object";
        return false;
    }
    const Json* stages = Member(*conf, "stages");
    const Json* main = stages ? Member(*stages, "main") : nullptr;
    // The structure is checked before anything is written, so a reply refused here or above leaves
    // the preferences and the level list untouched. A missing list is accepted and counts as
    // empty.
    if (main && !main->is_array()) {
        error = "stages.main is not a list";
        return false;
    }
    if (const Json* general = Member(*conf, "general")) {
        StoreInt(*general, "download_stage_count", "download_stage_count", 0, MaxStageCount);
        StoreInt(*general, "min_stage_reserve", "min_stage_reserve", 0, MaxStageCount);
    }
    if (const Json* version = Member(*conf, "version")) {
        StoreInt(*version, "type", "versionType");
        const Json* type = Member(*version, "type");
        // An empty optional does not equal 1, so a type that is not a number skips the block. For
        // other types the stored "forced" and "downUrl" stay as they were.
        if (type && AsInteger(*type) == 1) {
            StoreInt(*version, "forced", "forced");
            if (const Json* url = Member(*version, "url"); url && url->is_string()) {
                PlayerPrefs::SetString("downUrl", url->get<std::string>());
                PlayerPrefs::Save();
            }
        }
    }
    // The new list replaces the old one entirely; levels the reply no longer names are gone
    // afterwards.
    WebResDataManager::ClearRes();
    int maxLevel = 0;
    if (main) {
        for (const Json& entry : *main) {
            const Json* id = Member(entry, "id");
            // Stricter than AsInteger: an id written as the string "5" is skipped, and the other
            // entries are still read.
            if (!id || !id->is_number_integer()) {
                Log::Warning("configuration lists a level without an integer id: " + entry.dump());
                continue;
            }
            // Read wide: a larger id must be refused, not narrowed into another level's.
            const auto wide = id->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                             id->get<unsigned long long>(), LLONG_MAX))
                                                       : id->get<long long>();
            // An id of 4294967301 is above 2147483647 and is skipped; cast to int, it would
            // typically become 5.
            if (wide < INT_MIN || wide > INT_MAX) {
                Log::Warning("configuration lists a level id out of range: " + id->dump());
                continue;
            }
            const int levelId = static_cast<int>(wide);
            WebResDataManager::AddLevelRes(levelId, entry.dump());
            // This is a count, not the highest id: ids 3, 4 and 2001 give a max_level of 2.
            if (levelId < 2000) ++maxLevel;
        }
    }
    PlayerPrefs::SetInt("max_level", maxLevel);
    PlayerPrefs::Save();
    return true;
}

void WebApi::RetryDecision() {
    // Compares the count from before this failure: the first two failures (0 and 1) ask again at
    // once, and the third (2) goes on to the final decision.
    const int attempts = LoadNum;
    ++LoadNum;
    if (attempts < MaxLoadNum) {
        GetConfig();
    } else if (PlayerPrefs::GetInt("cversion", -999) == -999) {
        // -999 is also the default for an absent key, so without a stored "cversion" the start is
        // reported as failed; with one, the game goes on with the values it already has.
        ResManager::InitFaild();
    } else {
        ResManager::ConfigIsReady();
    }
}

std::optional<WebApiLevelConfig> WebApi::GetWebApiLevelConfig(int id, LoadResType loadType,
                                                              BranchCode branchCode) {
    std::string text;
    switch (loadType) {
        case LoadResType::Main:
            text = WebResDataManager::GetLevelRes(id);
            break;
        case LoadResType::Branch:
            // The key for id 7 with BranchCode::None is "level_branch_None_7"; Other levels use
            // "resource_config_7".
            text = PlayerPrefs::GetString(std::string("level_branch_") + BranchCodeName(branchCode) + "_" +
                                          std::to_string(id));
            break;
        case LoadResType::Other:
            text = PlayerPrefs::GetString("resource_config_" + std::to_string(id));
            break;
        default:
            return std::nullopt;
    }
    // A level without a stored entry ends here, so Parse is not given empty text.
    if (text.empty()) return std::nullopt;
    return WebApiLevelConfig::Parse(text);
}

int WebApi::GetDownloadStageCount() {
    // Clamped again on reading, so a value stored by other means still stays within 0 to 240;
    // without a stored value the count is 3.
    return std::clamp(PlayerPrefs::GetInt("download_stage_count", 3), 0, MaxStageCount);
}
int WebApi::GetMinStageReserver() {
    return std::clamp(PlayerPrefs::GetInt("min_stage_reserve", 3), 0, MaxStageCount);
}
int WebApi::GetVersionType() {
    return PlayerPrefs::GetInt("versionType", 0);
}
int WebApi::GetVersionUpType() {
    // StoreConfiguration writes this just for version type 1, so it can date from an earlier
    // reply.
    return PlayerPrefs::GetInt("forced", 0);
}
std::string WebApi::GetDownAppURL() {
    // Without a stored address the result is "0", not an empty string.
    return PlayerPrefs::GetString("downUrl", "0");
}
int WebApi::GetMaxLevel() {
    return PlayerPrefs::GetInt("max_level", 0);
}
std::string WebApi::GetPackageName() {
    return ContentSettings::ApplicationId();
}
std::string WebApi::GetConfVersion() {
    return "0";
}
