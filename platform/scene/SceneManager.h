#pragma once
// Owns the scenes and runs the scene side of every frame: starts, the per-frame hooks over a snapshot of
// running behaviours, deferred destruction, and the pending scene load. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class Node;
class Object;
class Scene;

class SceneManager {
public:
    /// Fills a new scene with its nodes; returns false when it does not know the scene.
    using SceneBuilder = std::function<bool(const std::string& name)>;

    static Scene& ActiveScene();
    /// The scene of nodes kept alive across loads.
    static Scene& PersistentScene();

    /// Replaces the active scene at the end of the frame. A later request in the same frame wins.
    static void LoadScene(std::string name);
    /// The scene load requested this frame, or "".
    static const std::string& PendingSceneLoad();
    /// Builders are asked last-registered first; a scene no builder knows loads empty with an error log.
    static void AddSceneBuilder(SceneBuilder builder);
    /// Builders by scene name, asked before the general ones.
    static void RegisterScene(std::string name, std::function<void()> build);

    /// Keeps a root node (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(Node* node);

    /// Destroys a node (with its subtree) or a component at the end of the frame. Null is ignored.
    static void Destroy(Object* object);
    /// Destroys at once, with OnDisable and OnDestroy. Not allowed from inside that object's own hooks.
    static void DestroyImmediate(Object* object);

    /// The first active node named so in the active then the persistent scene; a name with "/" is a
    /// path from a root.
    static Node* Find(std::string_view nameOrPath);
    /// A node by path from a root in any loaded scene, inactive nodes included.
    static Node* FindByPath(std::string_view path);
    static Node* FindWithTag(std::string_view tag);
    static std::vector<Node*> FindGameObjectsWithTag(std::string_view tag);

    /// Defers Awake and OnEnable of everything created until the matching EndConstruction, so a whole
    /// prefab or scene exists before its first hook runs. Nests.
    static void BeginConstruction();
    static void EndConstruction();

    // --- Frame phases, called by the engine loop in this order ---
    static void RunFixedUpdate();
    static void RunUpdate();  // pending Start hooks, then Update
    static void RunLateUpdate();
    static void FlushDestroyed();
    static void ApplyPendingLoad();
    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationPause(bool paused);

    /// Destroys every scene with their hooks (OnApplicationQuit first) and starts over with an empty
    /// active scene named "". Used at exit and between tests.
    static void Shutdown();

    /// Behaviours that currently receive per-frame hooks.
    static std::size_t RunningCount();

private:
    friend class Node;
    friend class Component;

    static void OnComponentAdded(Component* component);
    static void SetComponentRunning(Component* component, bool running);
    static void DestroyNow(Object* object);
    static void MarkPendingTree(Node* node);
    static void CompactRunning();
};

}  // namespace platform
