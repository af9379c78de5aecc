/*
 * Registers one scene builder with SceneManager that answers for the launch scene and for the
 * scenes of the level table, and turns down other names by returning false. The level table is
 * searched anew on each request, so a level row needs no registration of its own.
 */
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
    // Static, so the builder is added once per process; a second one would answer for the same
    // names again.
    static bool installed = false;
    if (installed) return;
    installed = true;
    CoreComponents::Register();
    // A scene file that ships wins; otherwise the scene is built here.
    SceneManager::AddSceneBuilder([](const std::string& name) {
        bool launch = name == LaunchScene;
        if (!launch && !IsLevelScene(name)) return false;
        // Tried before either Node::Create, so a scene built from its resource file does not also
        // get the node made here.
        if (platform::Resources::BuildScene(name)) return true;
        if (launch)
            Node::Create("ApplicationScene")->AddComponent<ApplicationScene>();
        else
            Node::Create("GameLogic")->AddComponent<GameLogic>();
        return true;
    });
}
