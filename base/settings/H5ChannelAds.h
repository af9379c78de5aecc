#pragma once
// The settings of one distribution channel. appID and appSecret come from the settings asset only and
// are never logged.
#include "base/settings/DeployTargetEnum.h"

#include <string>
#include <vector>

namespace MOSSA {

struct H5ChannelAds {
    std::string channelNameRemark;
    DeployTargetEnum channelType = DeployTargetEnum::Oppo;
    std::string appID;
    std::string appSecret;
    std::vector<std::string> ads;
    bool keepDataFile = false;  // the web build keeps its data file
    bool keepCodeFile = false;  // the web build keeps its code file
};

}  // namespace MOSSA
