#pragma once
// A component of which one instance lives, on its own node under the long-lived root "Boot". Created or
// adopted on first access; a second one is destroyed when created. Once any T was destroyed (the game
// is shutting down) Instance gives null and never creates again, so nothing is rebuilt while quitting.
// Derived classes use Init() instead of Awake. Main thread only.
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <memory>
#include <string>

namespace MOSSA {

template <class T>
class NodeSingleton : public platform::Component {
public:
    /// The instance, creating or adopting it unless quitting; null while quitting.
    static T* Instance() {
        if (T* existing = instance_.Get()) return existing;
        if (quitting_) return nullptr;
        if (T* found = FindInLoadedScenes()) {
            instance_ = found;
            return found;
        }
        // The node is named before the component joins it, so Init() already sees the name.
        auto component = std::make_unique<T>();
        T* created = component.get();
        platform::Node* node = platform::Node::Create(created->TypeName(), Boot());
        node->AddComponent(std::move(component));
        return created;
    }

    /// Nothing; calling it through Instance() makes sure the instance exists.
    void Startup() {}

    /// Dispose(), then forgets the instance and destroys its node. Instance() gives null from now on,
    /// already in this frame, while the node still waits for its destruction.
    void DestroySelf() {
        Dispose();
        quitting_ = true;
        instance_.Reset();
        platform::SceneManager::Destroy(GetNode());
    }

    virtual void Init() {}
    virtual void Dispose() {}

    void Awake() final {
        platform::Node* node = GetNode();
        if (!instance_) instance_ = static_cast<T*>(this);
        if (instance_.Get() != this) {
            const int siblings = node->Parent() ? node->Parent()->ChildCount() : 0;
            platform::Log::Warning("Destroy unused instances of " + TypeName() + "   Boot has/have " +
                                   std::to_string(siblings) + " child(ren)");
            platform::SceneManager::Destroy(node);
        }
        if (node->Parent()) platform::SceneManager::DontDestroyOnLoad(node->Parent());
        Init();
    }

    /// Overrides call NodeSingleton<T>::OnDestroy().
    void OnDestroy() override { quitting_ = true; }

private:
    static T* FindInLoadedScenes() {
        for (platform::Scene* scene :
             {&platform::SceneManager::ActiveScene(), &platform::SceneManager::PersistentScene()})
            for (platform::Node* root : scene->Roots())
                if (T* found = root->GetComponentInChildren<T>()) return found;
        return nullptr;
    }

    static platform::Node* Boot() {
        if (!boot_) {
            platform::Node* boot = platform::SceneManager::Find("Boot");
            if (!boot) boot = platform::Node::Create("Boot");
            platform::SceneManager::DontDestroyOnLoad(boot);
            boot_ = boot;
        }
        return boot_.Get();
    }

    static inline platform::Handle<T> instance_;
    static inline platform::Handle<platform::Node> boot_;
    static inline bool quitting_ = false;
};

}  // namespace MOSSA
