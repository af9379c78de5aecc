#include "content/ContentSettings.h"

namespace {

struct Values {
    std::string Url;
    std::string AppId;
    std::string Version;
};

Values& Overrides() {
    static Values values;
    return values;
}

// Defaults of this build; a deployment points them at its own server.
constexpr const char* DefaultUrl = "http://127.0.0.1:8080";
constexpr const char* DefaultAppId = "com.lovetrack.game";
constexpr const char* DefaultVersion = "1.1.0";

}  // namespace

std::string ContentSettings::ConfigServerUrl() {
    return Overrides().Url.empty() ? DefaultUrl : Overrides().Url;
}
std::string ContentSettings::ApplicationId() {
    return Overrides().AppId.empty() ? DefaultAppId : Overrides().AppId;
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
