#pragma once
// Reads the remote content configuration with one JSON POST to the configuration server, stores its
// general values and version notice in the preference store, keeps the downloadable main levels in
// memory, and tells the resource manager whether the configuration is ready. A failed request is retried
// twice at once; without network the listener retries every second. Lives on the long-lived node "WebApi";
// reading starts when it is created. Main thread only.
#include "content/ResTypes.h"
#include "content/WebApiLevelConfig.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>

namespace platform {
class HttpRequest;
}

class WebApi : public platform::Component {
public:
    static constexpr const char* getconfig = "/getconf";
    static constexpr int MaxLoadNum = 2;

    static WebApi* Instance();
    /// Starts one configuration request (without network: the listener and an init failure instead).
    static void GetConfig();
    /// The compact JSON body of the configuration request.
    static std::string RequestBody();
    /// The stored entry of a level as a configuration; nothing when there is none or it lacks a member.
    static std::optional<WebApiLevelConfig> GetWebApiLevelConfig(int id, LoadResType loadType,
                                                                 BranchCode branchCode);

    static int GetDownloadStageCount();
    static int GetMinStageReserver();
    static int GetVersionType();
    static int GetVersionUpType();
    static std::string GetDownAppURL();
    static int GetMaxLevel();
    static std::string GetPackageName();
    static std::string GetConfVersion();

    int LoadNum = 0;

    std::string TypeName() const override { return "WebApi"; }
    void Awake() override;

private:
    platform::Routine PostRoutine(std::string url, std::string body);
    void OnPostDone(const std::string& url, const platform::HttpRequest& request);
    bool StoreConfiguration(const std::string& reply, std::string& error);
    void RetryDecision();
};
