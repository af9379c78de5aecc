#include "core/flow/ApplicationScene.h"

#include "audio/PXSound2D.h"
#include "base/settings/SettingReader.h"
#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/flow/ScenesApiManager.h"
#include "core/helper/PreloadResourceData.h"
#include "core/ui/LoadingView.h"
#include "core/ui/UIManager.h"
#include "platform/device/Device.h"
#include "platform/device/Social.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <array>
#include <string>
#include <utility>

using platform::Log;
using platform::SystemLanguage;

namespace {

// The analytics, attribution and ads services take their places in this sequence as their layers arrive.
const std::array<std::pair<const char*, void (*)()>, 8> kStartupSteps{{
    {"frame rate", [] { platform::Time::SetTargetFrameRate(60); }},
    {"sound engine",
     [] {
         platform::Node* node = platform::Node::Create("PXSound2D");
         node->AddComponent<PXSound2D>();
         platform::SceneManager::DontDestroyOnLoad(node);
     }},
    {"display language", ApplicationScene::ChooseDisplayLanguage},
    {"game services sign-in",
     [] {
         platform::Social::Authenticate([](bool success, const std::string&) {
             Log::Info("*** Authenticate: success = {}", success ? "true" : "false");
         });
     }},
    {"player data",
     [] {
         PlayerData::Init();
         PreloadResourceData::InitData();
         // Only a player who has won all levels keeps counting laps.
         if (PlayerData::MaxUnlockLevel() <= ConstantDefine::MaxLevelCount) PlayerData::SetLevelClearCount(0);
     }},
    {"scene loader", ScenesApiManager::Init},
    {"sound clips", [] { PXSound2D::isLoadFromResources = true; }},
    {"loading screen", [] { UIManager::OpenWindow<LoadingView>(); }},
}};

}  // namespace

void ApplicationScene::ChooseDisplayLanguage() {
    MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    if (!settings) return;  // the reader has logged why; texts stay in English
    const SystemLanguage system = platform::Device::SystemLanguage();
    settings->Language = system == SystemLanguage::ChineseSimplified || system == SystemLanguage::Chinese
                             ? SystemLanguage::Chinese
                             : system;
}

void ApplicationScene::Awake() {
    for (const auto& [name, run] : kStartupSteps) {
        Log::Info("ApplicationScene: {}", name);
        run();
    }
}
