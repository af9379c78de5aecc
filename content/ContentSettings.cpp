/*
 * Answers each query from an override if one is set, otherwise from the settings record or a
 * built-in default. The overrides live in one process-wide object that the setters change, and the
 * getters read it afresh on every call, so a change applies from the next query on.
 */
#include "content/ContentSettings.h"

#include "base/settings/SettingReader.h"

namespace {

// An empty string or a timeout of 0 means not overridden, which is how the setters restore a
// default.
struct Values {
    std::string Url;
    std::string AppId;
    std::string Version;
    long TimeoutMs = 0;
};

// Built on first use, so it is ready even for callers running during static initialization.
Values& Overrides() {
    static Values values;
    return values;
}

constexpr const char* DefaultVersion = "1.1.0";
// As long as the downloader waits for a response: a server that never answers must not hold the level
// queue or the configuration for ever.
constexpr long DefaultTimeoutMs = 30000;

}  // namespace

std::string ContentSettings::ConfigServerUrl() {
    if (!Overrides().Url.empty()) return Overrides().Url;
    const MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    if (!settings) return "";
    // Any source other than CDNServer gets the local base URL.
    return settings->ResLoadFrom == MOSSA::WebResLoadFrom::CDNServer ? settings->CDNBaseUrl
                                                                     : settings->LocalBaseUrl;
}
std::string ContentSettings::ApplicationId() {
    if (!Overrides().AppId.empty()) return Overrides().AppId;
    const MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    const MOSSA::H5ChannelAds* channel = settings ? settings->GetCurrent() : nullptr;
    // Without a settings record or a current channel the id is empty.
    return channel ? channel->appID : "";
}
std::string ContentSettings::AppVersion() {
    return Overrides().Version.empty() ? DefaultVersion : Overrides().Version;
}
void ContentSettings::SetConfigServerUrl(std::string url) {
    Overrides().Url = std::move(url);
}
void ContentSettings::SetApplicationId(std::string id) {
    Overrides().AppId = std::move(id);
}
void ContentSettings::SetAppVersion(std::string version) {
    Overrides().Version = std::move(version);
}
long ContentSettings::RequestTimeoutMs() {
    // Zero and negative values both fall back, so -5 gives 30000.
    return Overrides().TimeoutMs > 0 ? Overrides().TimeoutMs : DefaultTimeoutMs;
}
void ContentSettings::SetRequestTimeoutMs(long milliseconds) {
    Overrides().TimeoutMs = milliseconds;
}
