#include "core/flow/GameScenes.h"

#include "core/CoreComponents.h"

#include "core/flow/ApplicationScene.h"
#include "core/flow/GameLogic.h"
#include "core/tables/LevelTemplate.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

using platform::Node;
using platform::SceneManager;

bool GameScenes::IsLevelScene(std::string_view name) {
    const auto& levels = LevelTemplate::Dic();
    return std::any_of(levels.begin(), levels.end(),
                       [&](const LevelTemplate& level) { return level.SceneName_AB == name; });
}

void GameScenes::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    CoreComponents::Register();
    SceneManager::RegisterScene(std::string(LaunchScene),
                                [] { Node::Create("ApplicationScene")->AddComponent<ApplicationScene>(); });
    SceneManager::AddSceneBuilder([](const std::string& name) {
        if (!IsLevelScene(name)) return false;
        if (platform::Resources::BuildScene(name)) return true;
        Node::Create("GameLogic")->AddComponent<GameLogic>();
        return true;
    });
}
