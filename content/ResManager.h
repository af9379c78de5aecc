#pragma once
// Delivers downloadable level content: looks a level up in the server configuration, refuses content that
// needs a newer app, serves it from the cache (named by MD5 under the writable data folder) or downloads
// it, one download at a time, verifying the MD5 and retrying a failed download up to ten times. Several
// requests for one level share its download; requests made before the configuration is read are parked
// and re-issued once it is. Levels up to 2 are built in. Lives on the long-lived node "ResManager".
// Main thread only.
#include "content/ResItem.h"
#include "content/ResTypes.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ContentBundle;
}

namespace platform {
class HttpRequest;
}

class ResManager : public platform::Component {
public:
    using Callback = std::function<void()>;
    using NameCallback = std::function<void(const std::string&)>;

    static constexpr int ReloadNum = 10;
    static constexpr int MaxBuiltInLevelID = 2;
    static constexpr const char* BuiltInLevelName = "Room/stage";

    /// Once per process: creates the manager and the configuration client (which starts reading at once),
    /// then stores the callbacks.
    static void Init(Callback initSuccessCall, Callback initFaildCall, NameCallback loadStart,
                     NameCallback loadFaild, NameCallback loadSuccess);
    static ResManager* Inst();
    static bool IsInit();
    static bool IsReady();

    /// From the configuration client.
    static void ConfigIsReady();
    static void InitFaild();

    /// Requests a level's bundle; every callback may be empty.
    static void LoadRes(int id, bool cheakLoadNext, LoadResType loadType, BranchCode branchCode,
                        ResItem::SuccessCallback successCall = {}, ResItem::LoadingCallback loadingCall = {},
                        ResItem::FailedCallback failedCall = {});
    /// True when the level's file is cached; otherwise requests it and returns false.
    static bool CheakAndLoad(int id, bool cheakLoadNext, LoadResType loadType, BranchCode branchCode,
                             ResItem::SuccessCallback successCall = {},
                             ResItem::LoadingCallback loadingCall = {},
                             ResItem::FailedCallback failedCall = {});
    static bool IsBuiltInLevel(int id);
    /// The built-in level template "Room/stage" + id, null above level 2; may start the prefetch of the
    /// first downloadable levels.
    static const platform::Node* LoadBuiltInLevel(int id);
    static void LoadNextIDRes(int id, LoadResType loadType, BranchCode branchCode);
    static void FreeLoadRes(int id);
    static bool IsLoaded(const std::string& md5);
    static std::string GetResPath();
    static std::string GetResPath(const std::string& md5);
    /// A routine on the manager: calls fun(id, bundle) after 0.5 s of game time.
    void SendSucessCall(ResItem::SuccessCallback fun, int id, std::shared_ptr<platform::ContentBundle> bundle);

    /// The download queue (its first item is the one downloading) and the parked requests.
    static std::vector<std::shared_ptr<ResItem>>& ServerloadList();
    static std::vector<std::shared_ptr<ResItem>>& WaitLoadList();
    /// Bundles kept in memory by level name (nothing in the game fills it).
    static std::map<std::string, std::shared_ptr<platform::ContentBundle>>& loadResList();
    static bool IsLoading();

    /// Forgets the manager's state, requests and callbacks, as at program start (tests).
    static void Shutdown();

    std::string TypeName() const override { return "ResManager"; }

private:
    void LoadWebRes(const std::shared_ptr<ResItem>& item);
    platform::Routine DownloadRoutine(std::shared_ptr<ResItem> item);
    platform::Routine DelayedSuccessRoutine(ResItem::SuccessCallback fun, int id,
                                            std::shared_ptr<platform::ContentBundle> bundle);
    void OnDownloaded(const std::shared_ptr<ResItem>& item, const std::string& url,
                      const platform::HttpRequest& request);
    static void LoadLocalRes(ResItem& item);
    void LoadNextRes();
};
