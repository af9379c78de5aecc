#pragma once
// The application's settings record: display language, build flags, where resources come from, the
// channel table and the lines of the publication notice. The defaults are those of a fresh record;
// addresses, codes and secrets are empty here and come from the shipped asset and "settingasset.json".
// Main thread only.
#include "base/settings/DeployTargetEnum.h"
#include "base/settings/H5ChannelAds.h"
#include "base/settings/WebResLoadFrom.h"
#include "base/settings/keyValuePair.h"
#include "platform/device/Device.h"
#include "platform/math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace MOSSA {

class SettingAsset {
public:
    platform::SystemLanguage Language = platform::SystemLanguage::English;
    bool isSingleGameApp = false;
    bool isLoadFromAssetBundle = false;
    std::string GameName = "GameTemplate";
    std::string MainAppName;
    std::string signature;
    bool isUseProductionServerInDebug = false;
    std::vector<std::string> nativeInstallGame;
    bool IsNeedHotFix = true;
    bool IsRealtimeHotFix = false;
    bool IsStaging = true;
    bool IsEducationalApp = false;
    bool IsUsingServer = false;
    bool IsClearCache = false;
    std::vector<keyValuePair> PromoteGames;
    std::vector<keyValuePair> SocialLinks;  // the publisher's pages by platform name ("Facebook")
    bool IsLogEnabled = false;
    std::vector<platform::Vector2> CommandPostions;  // screen corners that open the debug console
    bool IsParentControlEnable = false;
    bool isChineseStoreEnable = false;
    bool showHealthNotice = false;
    bool showMossaGameCode = false;
    std::string code1 = "出版单位：（待填写）";
    std::string code2 = "著作权人：（待填写）";
    std::string code3 = "审批文号：（待填写）";
    std::string code4 = "出版物号：（待填写）";
    std::string code5 = "运营单位：（待填写）";
    std::string code6 = "软件著作权登记号：（待填写）";
    WebResLoadFrom ResLoadFrom = WebResLoadFrom::LocalServer;
    std::string LocalBaseUrl;
    std::string CDNBaseUrl;
    std::string InstantGameCDN;
    std::string RootFolder;
    std::string BuildTime;
    DeployTargetEnum DeployTarget = DeployTargetEnum::Oppo;
    std::vector<H5ChannelAds> channels;

    /// The first channel of DeployTarget, or null after an error log.
    const H5ChannelAds* GetCurrent() const;
    /// The base of downloadable resources for ResLoadFrom and DeployTarget, ending in "/".
    std::string GetBaseUrl() const;
    /// The host to probe for ResLoadFrom: the loopback address, or the host of LocalBaseUrl or CDNBaseUrl;
    /// "" for any other source.
    std::string PingUrl() const;
    /// The notice lines as "code6 code3 code2\ncode1 code4 code5".
    std::string GetCopyRightString() const;

    /// Overwrites the fields present in the JSON object text (absent ones keep their values). Text that is
    /// not JSON, or a field of the wrong kind, changes nothing and is logged naming source and the field,
    /// never a value. False then.
    bool OverwriteFromJson(std::string_view text, std::string_view source);
};

}  // namespace MOSSA
