#pragma once
// The deployer's values the content service reads: the configuration server's base URL, the
// application id sent to it, and the app's own version for the level version gate. One accessor, so
// these can move into the application settings record without touching the callers.
#include <string>

class ContentSettings {
public:
    static std::string ConfigServerUrl();
    static std::string ApplicationId();
    static std::string AppVersion();

    /// Overrides (tests, tools); an empty value restores the default.
    static void SetConfigServerUrl(std::string url);
    static void SetApplicationId(std::string id);
    static void SetAppVersion(std::string version);
};
