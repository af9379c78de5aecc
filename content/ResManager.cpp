/*
 * Turns a level id into a content bundle by passing the request through an ordered set of checks
 * in LoadRes: join a queued request, look up the configuration, compare app versions, try the
 * cache, then park or download. One shared State holds the queue, the parked list, the flags and
 * the callbacks, so the static methods need the component mainly to run routines. A download goes
 * from LoadWebRes through DownloadRoutine to OnDownloaded, which retries, or reports the result
 * and hands over to LoadNextRes. Init has to run before anything can be downloaded, and
 * ConfigIsReady releases the parked requests.
 */
#include "content/ResManager.h"

#include "base/files/CryptUtils.h"
#include "base/files/FileHelper.h"
#include "base/files/Platform.h"
#include "content/ContentSettings.h"
#include "content/NetWorkListen.h"
#include "content/WebApi.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/res/ContentBundle.h"
#include "platform/res/Resources.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

using platform::Log;

namespace {

// Shutdown resets this by assignment, so the object stays in place: references handed out by
// ServerloadList() and the other accessors remain valid, but their contents are dropped.
struct State {
    ResManager::Callback InitSuccessCall, InitFaildCall;
    ResManager::NameCallback MT_LoadStart, MT_LoadFaild, MT_LoadSuccess;
    // Can yield null, so LoadRes and ConfigIsReady test it before relying on the manager.
    platform::Handle<ResManager> Inst;
    bool IsInit = false;
    bool IsReady = false;
    // Set when DownloadRoutine runs and cleared in OnDownloaded; while it is true, LoadRes appends
    // to the queue without starting a transfer.
    bool IsLoading = false;
    std::map<std::string, std::shared_ptr<platform::ContentBundle>> LoadResList;
    // Order matters: LoadNextRes drops the first entry as the finished one, so new requests go to
    // the back.
    std::vector<std::shared_ptr<ResItem>> ServerloadList;
    std::vector<std::shared_ptr<ResItem>> WaitLoadList;
};

State& S() {
    static State state;
    return state;
}

// "1.2.0" → 120; 0 when what is left after removing the dots is not a decimal number.
int VersionNumber(const std::string& version) {
    std::string digits;
    std::copy_if(version.begin(), version.end(), std::back_inserter(digits), [](char c) { return c != '.'; });
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Both tests are needed: "1.2b" becomes "12b", which parses as 12 but stops before the end,
    // and a number too large for int sets the error; both give 0.
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// Cache files are named by the server's MD5: only 32 hex digits may become a file name, so a reply can
// never point the cache at another path.
// A cache file appears whole or not at all: a write cut short (a full disk) must never count as cached.
bool WriteCacheFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string part = path + ".part";
    std::error_code error;
    if (!FileHelper::WriteBytesToFile(part, bytes)) {
        std::filesystem::remove(part, error);
        return false;
    }
    // The part file lies in the same folder, so the rename replaces any older file of that name in
    // one step and readers do not meet a half-written one.
    std::filesystem::rename(part, path, error);
    if (error) std::filesystem::remove(part, error);
    return !error;
}

bool IsCacheName(const std::string& md5) {
    // The length test also turns away the "" that GetMD5 gives for a level without a stored
    // version. The lambda takes unsigned char because isxdigit is undefined for negative char
    // values.
    return md5.size() == 32 &&
           std::all_of(md5.begin(), md5.end(), [](unsigned char c) { return std::isxdigit(c); });
}

void Fail(const ResItem& item, FailedType type) {
    for (const auto& call : item.FailedCall)
        if (call) call(type);
}

void Progress(const ResItem& item, float progress) {
    for (const auto& call : item.LoadingCall)
        if (call) call(progress);
}

// The bundle is lent for the duration of the calls: LoadLocalRes and OnDownloaded unload it right
// afterwards, so a callback must not keep the reference.
void Succeed(const ResItem& item, const platform::ContentBundle& bundle) {
    const int id = std::atoi(item.name.c_str());
    for (const auto& call : item.SuccessCall)
        if (call) call(id, bundle);
}

void Notify(const ResManager::NameCallback& call, const std::string& name) {
    if (call) call(name);
}

}  // namespace

ResManager* ResManager::Inst() {
    return S().Inst.Get();
}
bool ResManager::IsInit() {
    return S().IsInit;
}
bool ResManager::IsReady() {
    return S().IsReady;
}
bool ResManager::IsLoading() {
    return S().IsLoading;
}
std::vector<std::shared_ptr<ResItem>>& ResManager::ServerloadList() {
    return S().ServerloadList;
}
std::vector<std::shared_ptr<ResItem>>& ResManager::WaitLoadList() {
    return S().WaitLoadList;
}
std::map<std::string, std::shared_ptr<platform::ContentBundle>>& ResManager::loadResList() {
    return S().LoadResList;
}

void ResManager::Init(Callback initSuccessCall, Callback initFaildCall, NameCallback loadStart,
                      NameCallback loadFaild, NameCallback loadSuccess) {
    // A second call is ignored together with its callbacks; the first set stays in force.
    if (S().IsInit) return;
    S().IsInit = true;
    platform::Node* managerNode = platform::Node::Create("ResManager");
    platform::SceneManager::DontDestroyOnLoad(managerNode);
    // The manager is created before the WebApi node because ConfigIsReady gives up when there is
    // no manager instance.
    S().Inst = managerNode->AddComponent<ResManager>();
    platform::Node* apiNode = platform::Node::Create("WebApi");
    platform::SceneManager::DontDestroyOnLoad(apiNode);
    apiNode->AddComponent<WebApi>();
    S().InitSuccessCall = std::move(initSuccessCall);
    S().InitFaildCall = std::move(initFaildCall);
    S().MT_LoadStart = std::move(loadStart);
    S().MT_LoadFaild = std::move(loadFaild);
    S().MT_LoadSuccess = std::move(loadSuccess);
}

// Drops the shared state, including the handle and both request lists, but does not destroy the
// two nodes that Init created.
void ResManager::Shutdown() {
    NetWorkListen::Close();
    S() = State{};
}

void ResManager::ConfigIsReady() {
    Log::Info("---------------读取服务器配置完毕!!");
    NetWorkListen::Close();
    // Must be set before the parked requests are re-issued, or LoadRes would park them again.
    S().IsReady = true;
    if (!Inst()) return;
    // Emptying the list first keeps the loop on its own copy, whatever LoadRes or a callback adds
    // to WaitLoadList meanwhile.
    const auto parked = std::exchange(S().WaitLoadList, {});
    for (const auto& item : parked) {
        // Passing the first callback of each kind loses nothing: LoadRes parks an item with at
        // most one of each, and later requests join items in ServerloadList, not parked ones.
        LoadRes(std::atoi(item->name.c_str()), item->CheakLoadNext, item->loadType, item->BranchCode,
                item->SuccessCall.empty() ? ResItem::SuccessCallback{} : item->SuccessCall.front(),
                item->LoadingCall.empty() ? ResItem::LoadingCallback{} : item->LoadingCall.front(),
                item->FailedCall.empty() ? ResItem::FailedCallback{} : item->FailedCall.front());
    }
    if (S().InitSuccessCall) S().InitSuccessCall();
}

void ResManager::InitFaild() {
    // Taken out before the call, so the failure is reported once even though WebApi may report it
    // repeatedly while there is no network.
    if (auto call = std::exchange(S().InitFaildCall, nullptr)) call();
}

void ResManager::LoadRes(int id, bool cheakLoadNext, LoadResType loadType, BranchCode branchCode,
                         ResItem::SuccessCallback successCall, ResItem::LoadingCallback loadingCall,
                         ResItem::FailedCallback failedCall) {
    const std::string name = std::to_string(id);
    // A request for a queued level adds its callbacks to that entry and stops here. The match is
    // by level name alone, so the first request's loadType, branch and cheakLoadNext stay in
    // effect.
    for (const auto& queued : S().ServerloadList) {
        if (queued->name != name) continue;
        if (successCall) queued->SuccessCall.push_back(successCall);
        if (loadingCall) queued->LoadingCall.push_back(loadingCall);
        if (failedCall) queued->FailedCall.push_back(failedCall);
        if (loadingCall) loadingCall(0.01f);
        return;
    }
    auto item = std::make_shared<ResItem>();
    item->name = name;
    if (successCall) item->SuccessCall.push_back(successCall);
    if (loadingCall) item->LoadingCall.push_back(loadingCall);
    if (failedCall) item->FailedCall.push_back(failedCall);
    item->CheakLoadNext = cheakLoadNext;
    item->loadType = loadType;
    item->BranchCode = branchCode;
    const auto config = WebApi::GetWebApiLevelConfig(id, loadType, branchCode);
    if (config && !config->resources.empty() && !IsCacheName(config->resources[0].md5))
        Log::Warning("level " + name + " names its file by an md5 that is not 32 hex digits");
    // The null and empty tests come first because resources[0] is read last. Past this point the
    // item has a first resource whose md5 can serve as a file name, which the cache and download
    // code rely on.
    if (!config || config->resources.empty() || !IsCacheName(config->resources[0].md5)) {
        Fail(*item, FailedType::LoadFailed);
        Log::Info("<color=red>获取不到下载配置:" + name + "</color>");
        return;
    }
    item->config = *config;
    // For example, app "1.1.0" gives 110 and a minimum of "1.2.0" gives 120, so the request ends
    // with LowVersion before the cache is consulted.
    if (VersionNumber(ContentSettings::AppVersion()) < VersionNumber(config->min_app_version)) {
        Fail(*item, FailedType::LowVersion);
        Log::Info("<color=red>" + name + "当前版本低于:" + config->min_app_version + "</color>");
        return;
    }
    // The stored version names the file on disk, while the configuration names the wanted one.
    // Equal names are served locally; a different name means the level was updated.
    const std::string stored = ResItem::GetMD5(config->id);
    if (IsLoaded(stored)) {
        if (stored == config->resources[0].md5) {
            LoadLocalRes(*item);
            if (cheakLoadNext) LoadNextIDRes(id, loadType, branchCode);
            return;
        }
        std::error_code ignored;
        // The outdated file goes before the new one is fetched. IsLoaded has already confirmed
        // that the name is 32 hex digits, so the path cannot be the cache folder itself.
        std::filesystem::remove(GetResPath(stored), ignored);
    }
    // Requests that have a configuration but no current cache file wait here until ConfigIsReady.
    // The caller hears LoadFailed at once, yet the parked request keeps its callbacks and may
    // still succeed later.
    if (!S().IsReady) {
        Log::Info("------配置还未读取成功!放入等待队列");
        if (failedCall) failedCall(FailedType::LoadFailed);
        S().WaitLoadList.push_back(item);
        return;
    }
    // Sent before the network and manager checks, so each of those failures is paired with
    // MT_LoadFaild. The earlier exits send neither notification.
    Notify(S().MT_LoadStart, name);
    if (platform::Device::InternetReachability() == platform::NetworkReachability::NotReachable) {
        Log::Info("<color=red>未连接网络</color>");
        if (failedCall) failedCall(FailedType::NetNotReachable);
        Notify(S().MT_LoadFaild, name);
        return;
    }
    ResManager* manager = Inst();
    if (!manager) {
        Log::Info("<color=red>资源下载器未初始化</color>");
        if (failedCall) failedCall(FailedType::LoadFailed);
        Notify(S().MT_LoadFaild, name);
        return;
    }
    // Queued before the download starts, so that later requests for the level can join it and
    // LoadNextRes finds it at the front when it is done.
    S().ServerloadList.push_back(item);
    if (!S().IsLoading) {
        manager->LoadWebRes(item);
        if (cheakLoadNext) LoadNextIDRes(id, loadType, branchCode);
    } else if (loadingCall) {
        loadingCall(0.0f);
    }
}

bool ResManager::CheakAndLoad(int id, bool cheakLoadNext, LoadResType loadType, BranchCode branchCode,
                              ResItem::SuccessCallback successCall, ResItem::LoadingCallback loadingCall,
                              ResItem::FailedCallback failedCall) {
    const auto config = WebApi::GetWebApiLevelConfig(id, loadType, branchCode);
    if (!config || config->resources.empty()) {
        if (failedCall) failedCall(FailedType::LoadFailed);
        Log::Info("<color=red>CheakAndLoad--------------没有关卡配置!</color>");
        return false;
    }
    // When this returns true, none of the callbacks is called and no prefetch starts; the caller
    // has to request the bundle itself.
    if (IsLoaded(config->resources[0].md5)) return true;
    LoadRes(id, cheakLoadNext, loadType, branchCode, std::move(successCall), std::move(loadingCall),
            std::move(failedCall));
    return false;
}

bool ResManager::IsBuiltInLevel(int id) {
    return id <= MaxBuiltInLevelID;
}

const platform::Node* ResManager::LoadBuiltInLevel(int id) {
    if (id > MaxBuiltInLevelID) return nullptr;
    // With the default reserve and count of 3, opening level 1 gives 2 - 1 = 1, which is within 3,
    // so levels 3, 4 and 5 are requested.
    if (MaxBuiltInLevelID - id <= WebApi::GetMinStageReserver())
        LoadNextIDRes(MaxBuiltInLevelID, LoadResType::Main, BranchCode::None);
    return platform::Resources::Load(std::string(BuiltInLevelName) + std::to_string(id));
}

void ResManager::LoadNextIDRes(int id, LoadResType loadType, BranchCode branchCode) {
    // The requests carry no callbacks and pass false for cheakLoadNext, so they just fill the
    // cache and one prefetch does not set off another. A count of 0 turns prefetching off.
    const int count = WebApi::GetDownloadStageCount();
    for (int i = 1; i <= count; ++i)
        LoadRes(id + i, false, loadType, branchCode);
}

void ResManager::FreeLoadRes(int id) {
    auto& list = S().LoadResList;
    const auto found = list.find(std::to_string(id));
    if (found == list.end()) return;
    if (found->second) found->second->Unload();
    list.erase(found);
}

bool ResManager::IsLoaded(const std::string& md5) {
    const std::string path = GetResPath(md5);
    Log::Info("检测资源是否下载:" + path);
    std::error_code ignored;
    // Tests the name and the file's presence, not its content; a damaged file is noticed when
    // LoadLocalRes tries to open it.
    return IsCacheName(md5) && std::filesystem::is_regular_file(path, ignored);
}

std::string ResManager::GetResPath() {
    return Platform::PERSISTENT_DATA_PATH() + "/Res";
}
std::string ResManager::GetResPath(const std::string& md5) {
    return GetResPath() + "/" + md5;
}

void ResManager::SendSucessCall(ResItem::SuccessCallback fun, int id,
                                std::shared_ptr<platform::ContentBundle> bundle) {
    // The routine outlives this call, so the callback and the shared bundle are moved into it and
    // stay alive through the delay.
    platform::Routines::Start(*this, DelayedSuccessRoutine(std::move(fun), id, std::move(bundle)));
}

void ResManager::LoadLocalRes(ResItem& item) {
    auto& list = S().LoadResList;
    if (const auto kept = list.find(item.name); kept != list.end()) {
        if (!item.SuccessCall.empty() && kept->second) {
            // This copy keeps the bundle alive even if a callback removes it from the list.
            // FreeLoadRes then unloads it, so a kept bundle is delivered once.
            const auto bundle = kept->second;
            Succeed(item, *bundle);
            FreeLoadRes(std::atoi(item.name.c_str()));
        }
        Log::Info("LoadRes...........................读取内存中资源成功:" + item.name);
    } else if (!item.SuccessCall.empty()) {
        const std::string path = GetResPath(item.config.resources[0].md5);
        if (auto bundle = platform::ContentBundle::LoadFromFile(path)) {
            Succeed(item, *bundle);
            bundle->Unload();
            Log::Info("LoadRes...........................读取本地资源成功:" + item.name);
        } else {
            // A damaged cache file is dropped so the next request downloads the level again.
            Log::Error("LoadRes: cached level " + item.name + " is damaged, removed: " + path);
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            Fail(item, FailedType::LoadFailed);
        }
    }
    // Also reached by a prefetch without success callbacks, which opens no bundle at all.
    Progress(item, 1.0f);
}

void ResManager::LoadWebRes(const std::shared_ptr<ResItem>& item) {
    platform::Routines::Start(*this, DownloadRoutine(item));
}

platform::Routine ResManager::DownloadRoutine(std::shared_ptr<ResItem> item) {
    S().IsLoading = true;
    const std::string url = item->config.resources[0].url;
    Log::Info("LoadRes...........................下载！！:" + url);
    const auto request =
        platform::HttpRequest::Send({.Url = url, .TimeoutMs = ContentSettings::RequestTimeoutMs()});
    // Polls and yields in turn, so progress is reported on each pass without blocking the main
    // thread. The routine's own shared_ptr keeps the item alive meanwhile.
    while (!request->IsDone()) {
        Progress(*item, request->DownloadProgress());
        co_await nullptr;
    }
    OnDownloaded(item, url, *request);
}

platform::Routine ResManager::DelayedSuccessRoutine(ResItem::SuccessCallback fun, int id,
                                                    std::shared_ptr<platform::ContentBundle> bundle) {
    co_await platform::Wait::Seconds(0.5f);
    if (fun && bundle) fun(id, *bundle);
}

void ResManager::OnDownloaded(const std::shared_ptr<ResItem>& downloaded, const std::string& url,
                              const platform::HttpRequest& request) {
    // Cleared before the outcome is handled, because LoadNextRes starts the next transfer when
    // this is false; a retry sets it again in DownloadRoutine.
    S().IsLoading = false;
    ResItem& item = *downloaded;
    std::string md5 = CryptUtils::Md5(request.Data());
    // The comparison below is exact, so the computed digest is brought to lower case first.
    std::transform(md5.begin(), md5.end(), md5.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string& expected = item.config.resources[0].md5;
    if (request.Error().empty() && md5 == expected) {
        Notify(S().MT_LoadSuccess, item.name);
        FileHelper::ConfirmDirectory(GetResPath());
        // The version is recorded after the file is in place, so a failed write does not leave a
        // version that points to nothing. The level is still delivered from memory below.
        if (WriteCacheFile(GetResPath(expected), request.Data())) {
            Log::Info("LoadRes..........................写入成功:" + item.name);
            ResItem::SetMD5(item.config);
            Log::Info("LoadRes...........................设置版本成功！！");
        } else {
            Log::Error("LoadRes: could not write level " + item.name + " to " + GetResPath(expected));
        }
        if (!item.SuccessCall.empty()) {
            if (auto bundle = platform::ContentBundle::LoadFromMemory(request.Data())) {
                Succeed(item, *bundle);
                bundle->Unload();
            } else {
                Fail(item, FailedType::LoadFailed);
            }
        }
        Log::Info("LoadRes...........................返回数据成功！！");
        LoadNextRes();
        return;
    }
    if (request.Error().empty())
        Log::Warning("LoadRes: level " + item.name + " arrived with md5 " + md5 + " instead of " + expected);
    Log::Info("<color='red'>" + url + "LoadRes...........................下载错误" + request.Error() +
              "</color>");
    // loadNum counts retries, not requests: values 0 to 9 each allow another try, so a level is
    // requested at most 11 times. The item stays at the front of the queue throughout.
    if (item.loadNum < ReloadNum) {
        LoadWebRes(downloaded);
        ++item.loadNum;
        return;
    }
    Notify(S().MT_LoadFaild, item.name);
    Fail(item, FailedType::LoadFailed);
    LoadNextRes();
}

void ResManager::LoadNextRes() {
    auto& queue = S().ServerloadList;
    // The first entry is the finished one. With 5, 6 and 7 queued and 6 already cached, 5 is
    // dropped, 6 is served from disk, then 6 is dropped and 7 is downloaded.
    while (queue.size() >= 2) {
        queue.erase(queue.begin());
        const std::shared_ptr<ResItem> next = queue.front();
        if (!IsLoaded(next->config.resources[0].md5)) {
            // A callback may have requested a level while IsLoading was false, which starts that
            // download in LoadRes; this test avoids starting a second one.
            if (!S().IsLoading) LoadWebRes(next);
            return;
        }
        LoadLocalRes(*next);
    }
    // At most the finished entry is left, so clearing the queue returns the manager to idle.
    S().IsLoading = false;
    queue.clear();
}
