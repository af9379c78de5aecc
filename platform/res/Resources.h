#pragma once
// Built-in resources by path without extension ("UI/Prefab/TapView", "Audio/bg"), under
// Paths::ResourceFolder(). Prefabs, UI layouts and scenes are JSON node trees (README.md in this folder);
// other kinds come from loaders that facilities register by type and file extension.
//
// Prefab templates are loaded once, shared and must be treated as read-only: they are inactive node trees
// that never receive hooks, kept until SceneManager::Shutdown (hold a Handle across that). A missing or
// malformed resource gives one error line naming the file and the field, and loads as much as it can.
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class Node;

class Resources {
public:
    /// The template of the prefab at path (file path + ".json"), or null with an error line.
    static const Node* Load(std::string_view path);

    /// A clone of the prefab at path under parent (null: a root of the active scene), keeping the
    /// template's local pose; null with an error line when the prefab cannot be loaded.
    static Node* Instantiate(std::string_view path, Node* parent = nullptr);
    /// A deep clone of a live node or template: hierarchy, names, tags, layers, active flags, transforms
    /// and the registered fields of registered components (runtime state is not copied; unregistered
    /// components are left out with a warning). References into the cloned tree move to the clone.
    /// The clone's root is named original + "(Clone)". worldPositionStays keeps the original's world
    /// pose under the new parent; otherwise its local pose is kept. A root clone keeps the world pose.
    /// Awake runs once the whole clone exists.
    static Node* Instantiate(const Node& original, Node* parent = nullptr, bool worldPositionStays = false);

    /// A text resource: path as given, else with ".txt", ".json", ".bytes"; nothing with an error line.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

    /// A loader of resources of type T from files with one of the extensions (".wav"), tried in order.
    /// The loader logs its own failures and returns null then.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const std::filesystem::path&)> loader) {
        RegisterLoader(
            typeid(T), std::move(extensions),
            [loader = std::move(loader)](const std::filesystem::path& file) -> std::shared_ptr<void> {
                return loader(file);
            });
    }
    /// The resource of type T at path, loaded once through its loader and shared; null with an error line
    /// when no loader or no file serves.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAsset(typeid(T), path));
    }

    /// Builds the scene "Scenes/<name>.json" (a list of roots) into the active scene. False when there
    /// is no such file. Joins SceneManager as a scene builder on the first use of Resources, or by
    /// InstallSceneBuilder.
    static bool BuildScene(const std::string& name);
    static void InstallSceneBuilder();

    /// Maps layer names of resource files to numbers (the physics facility's layer table); -1 for an
    /// unknown name. Without one only the engine's built-in names are known.
    static void SetLayerResolver(std::function<int(std::string_view)> resolver);
    static int LayerFromName(std::string_view name);

    /// Forgets every cached resource (tests; also done when the resource folder changes).
    static void ClearCache();

    /// The file a resource path names: the first of path + extension that exists, or nothing. Paths
    /// that are absolute or climb out of the resource folder name nothing.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         const std::vector<std::string>& extensions);

private:
    using AnyLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader loader);
    static std::shared_ptr<void> LoadAsset(std::type_index type, std::string_view path);
};

}  // namespace platform
