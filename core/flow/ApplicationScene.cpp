/*
 * Boots the game from a table of named steps that Awake runs from top to bottom. Each step is a
 * plain function without captures that works on static services, so position in the table is what
 * ties the steps together. Once they have run, only focus changes are handled here.
 */
#include "core/flow/ApplicationScene.h"

#include "audio/PXSound2D.h"
#include "base/settings/SettingReader.h"
#include "core/data/PlayerData.h"
#include "core/define/AdServices.h"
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

// The ads layer's services run through AdServices at their places in this sequence.
const std::array<std::pair<const char*, void (*)()>, 10> kStartupSteps{{
    {"frame rate", [] { platform::Time::SetTargetFrameRate(60); }},
    {"sound engine",
     [] {
         platform::Node* node = platform::Node::Create("PXSound2D");
         node->AddComponent<PXSound2D>();
         // The sound component has to outlast the launch scene, which gives way to a level scene.
         platform::SceneManager::DontDestroyOnLoad(node);
     }},
    {"display language", ApplicationScene::ChooseDisplayLanguage},
    {"game services sign-in",
     [] {
         // Later steps do not depend on the outcome: the callback only logs it.
         platform::Social::Authenticate([](bool success, const std::string&) {
             Log::Info("*** Authenticate: success = {}", success ? "true" : "false");
         });
     }},
    {"player data",
     [] {
         // Must come before the lap check below, which reads the player's progress. Equality
         // counts as unfinished there: a MaxUnlockLevel equal to MaxLevelCount still sets the
         // count to 0, one higher keeps it.
         PlayerData::Init();
         PreloadResourceData::InitData();
         // Only a player who has won all levels keeps counting laps.
         if (PlayerData::MaxUnlockLevel() <= ConstantDefine::MaxLevelCount) PlayerData::SetLevelClearCount(0);
     }},
    {"analytics game start",
     [] {
         if (AdServices::ReportGameStart) AdServices::ReportGameStart();
     }},
    {"scene loader", ScenesApiManager::Init},
    {"analytics, social and ads",
     [] {
         if (AdServices::InitAdServices) AdServices::InitAdServices();
     }},
    {"sound clips", [] { PXSound2D::isLoadFromResources = true; }},
    {"loading screen", [] { UIManager::OpenWindow<LoadingView>(); }},
}};

}  // namespace

// Placed ahead of the loading screen in the table, so the language is stored before LoadingView
// opens.
void ApplicationScene::ChooseDisplayLanguage() {
    MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    if (!settings) return;  // the reader has logged why; texts stay in English
    const SystemLanguage system = platform::Device::SystemLanguage();
    settings->Language = system == SystemLanguage::ChineseSimplified || system == SystemLanguage::Chinese
                             ? SystemLanguage::Chinese
                             : system;
}

void ApplicationScene::Awake() {
    // It reports every loss of focus, so it must outlive the first scene.
    platform::SceneManager::DontDestroyOnLoad(GetNode());
    for (const auto& [name, run] : kStartupSteps) {
        // Logged before the call, so if a step throws, the last name in the log is the one that
        // failed and the steps after it have not run.
        Log::Info("ApplicationScene: {}", name);
        run();
    }
}

void ApplicationScene::OnApplicationFocus(bool hasFocus) {
    // No earlier report is remembered, so losing focus three times reports three ends of play.
    if (!hasFocus && AdServices::ReportGameEnded) AdServices::ReportGameEnded();
}
