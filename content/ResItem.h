#pragma once
// One level request of the resource manager: its configuration and the callbacks of everyone waiting.
#include "content/ResTypes.h"
#include "content/WebApiLevelConfig.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class ContentBundle;
}

class ResItem {
public:
    /// Called with the level id and the bundle; take what is needed before returning.
    using SuccessCallback = std::function<void(int, const platform::ContentBundle&)>;
    using LoadingCallback = std::function<void(float)>;
    using FailedCallback = std::function<void(FailedType)>;

    WebApiLevelConfig config;
    std::string name;
    std::vector<SuccessCallback> SuccessCall;
    std::vector<LoadingCallback> LoadingCall;
    std::vector<FailedCallback> FailedCall;
    int loadNum = 0;
    bool CheakLoadNext = false;
    LoadResType loadType = LoadResType::Main;
    ::BranchCode BranchCode = ::BranchCode::None;

    /// Stores config.resources[0].md5 as the cached version of the level, and saves the store.
    static void SetMD5(const WebApiLevelConfig& config);
    /// The cached version of the level, "" when none.
    static std::string GetMD5(int id);
};
