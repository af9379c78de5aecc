#pragma once
// The deployer's values the content service reads: the configuration server's base URL (the settings
// record's local or CDN base, by where resources come from), the application id sent to it (the current
// channel's appID), and the app's own version for the level version gate.
#include <string>

class ContentSettings {
public:
    static std::string ConfigServerUrl();
    static std::string ApplicationId();
    static std::string AppVersion();
    /// Milliseconds a level download or a configuration request may take in all (30 s unless set).
    static long RequestTimeoutMs();

    /// Overrides (tests, tools); an empty value restores the default.
    static void SetConfigServerUrl(std::string url);
    static void SetApplicationId(std::string id);
    static void SetAppVersion(std::string version);
    /// 0 or less restores the default.
    static void SetRequestTimeoutMs(long milliseconds);
};
