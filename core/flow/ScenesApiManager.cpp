/*
 * Keeps one loader component alive across scene loads and sends scene changes through it. Init and
 * Awake both write the handle sInstance, whichever runs first, and Awake makes the node
 * persistent. LoadSceneByIndex only turns a table row into a scene name and leaves the rest to
 * LoadScene.
 */
#include "core/flow/ScenesApiManager.h"

#include "core/tables/LevelTemplate.h"
#include "core/ui/FadeView.h"
#include "core/ui/UIManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

using platform::SceneManager;

namespace {
platform::Handle<ScenesApiManager> sInstance;
}  // namespace

ScenesApiManager* ScenesApiManager::Instance() {
    return sInstance.Get();
}

void ScenesApiManager::Init() {
    if (!sInstance) {
        auto* loader = platform::Node::Create("__SCENES_API_MANAGER__")->AddComponent<ScenesApiManager>();
        // Awake may be deferred while a scene is being built; a second Init must still find this one.
        sInstance = loader;
    }
    sIsInit = true;
}

void ScenesApiManager::Awake() {
    // A second loader leaves here, before it can take over the handle or make its own node
    // persistent.
    if (sInstance && sInstance.Get() != this) return;
    sInstance = this;
    SceneManager::DontDestroyOnLoad(GetNode()->Root());
}

void ScenesApiManager::LoadScene(const std::string& name, bool needFade) {
    // Closing comes first: in the other order the fade screen would be closed along with the other
    // windows.
    UIManager::CloseAllWindows(true);
    if (needFade) UIManager::OpenWindow<FadeView>();
    SceneManager::LoadScene(name);
}

void ScenesApiManager::LoadSceneByIndex(int index) {
    const LevelTemplate* level = LevelTemplate::Tem(index);
    if (!level) {
        platform::Log::Error("ScenesApiManager: there is no level {}; no scene is loaded", index);
        return;
    }
    LoadScene(level->SceneName_AB, true);
}
