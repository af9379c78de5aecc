/*
 * Finds files under the resource folder and turns them into node templates, scenes, texts or typed
 * assets. Each prefab is built once under an inactive root and then cloned for each instance,
 * while a scene is built straight into live nodes. Templates and assets are cached in one shared
 * state, which is checked against the current resource folder on each access. The node paths
 * bracket live building with BeginConstruction and EndConstruction, and references are resolved
 * before the bracket closes.
 */
#include "platform/res/Resources.h"

#include "platform/device/Paths.h"
#include "platform/io/FileBytes.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/RenderSettings.h"
#include "platform/res/NodeCloner.h"
#include "platform/res/NodeFileReader.h"
#include "platform/res/TagsAndLayers.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

struct Loader {
    std::vector<std::string> Extensions;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> Load;
};

struct ResourceState {
    std::filesystem::path folder;  // the resource folder the caches were filled from
    // Templates hang under one inactive persistent root, so they never run hooks and outlive scene loads.
    Handle<Node> templateRoot;
    std::map<std::string, Handle<Node>, std::less<>> templates;
    // The transparent comparator lets a string_view be looked up without building a string first.
    std::set<std::string, std::less<>> loading;  // prefabs being built, to refuse a prefab inside itself
    std::unordered_map<std::type_index, Loader> loaders;
    // The type is part of the key, so one path can hold a separate asset for each type it is
    // loaded as.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    std::function<int(std::string_view)> layerResolver;
};

// Go through this function for each access, since it drops stale caches before handing out the
// state. Loaders and the layer resolver survive a folder change; only what was read from files is
// forgotten.
ResourceState& State() {
    static ResourceState state;
    // Caches belong to one resource folder, and templates die with SceneManager::Shutdown.
    std::filesystem::path folder = Paths::ResourceFolder();
    if (folder != state.folder) {
        state.folder = folder;
        state.templates.clear();
        state.assets.clear();
        // Layer names in its files mean what this folder's table says.
        TagsAndLayers::LoadIfPresent();
    }
    // When the root is gone its templates went with it, so the handles left in the map must not
    // count as cached prefabs.
    if (!state.templateRoot) state.templates.clear();
    return state;
}

Node* TemplateRoot(ResourceState& state) {
    if (Node* root = state.templateRoot.Get()) return root;
    Node* root = Node::Create("ResourceTemplates");
    // Deactivated before any template is attached, so nodes built below it start out inactive in
    // the hierarchy.
    root->SetActive(false);
    SceneManager::DontDestroyOnLoad(root);
    state.templateRoot = root;
    return root;
}

const std::vector<std::string> kJson = {".json"};
const std::vector<std::string> kText = {"", ".txt", ".json", ".bytes"};

std::optional<Json> ReadJson(std::string_view path, std::string& file) {
    std::optional<std::filesystem::path> found = Resources::FindFile(path, kJson);
    // Set before the first failure can return, so the caller has a name for error lines in every
    // case.
    file = std::string(path) + ".json";
    if (!found) {
        Log::Error("{}: resource not found under {}", file, Paths::ResourceFolder().string());
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = FileBytes::ReadAll(*found);
    if (!bytes) {
        Log::Error("{}: cannot be read", file);
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> json = JsonParser::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!json) Log::Error("{}: malformed JSON: {}", file, error);
    return json;
}

}  // namespace

void Resources::InstallSceneBuilder() {
    // The static initialiser runs once, so repeated calls from Load and Instantiate add just one
    // scene builder.
    static const bool installed = [] {
        SceneManager::AddSceneBuilder([](const std::string& name) { return BuildScene(name); });
        return true;
    }();
    (void)installed;
}

const Node* Resources::Load(std::string_view path) {
    InstallSceneBuilder();
    ResourceState& state = State();
    if (auto found = state.templates.find(path); found != state.templates.end()) return found->second.Get();
    // A prefab that reaches its own path while still being built is not in templates yet, and
    // without this check the loading would recurse without end.
    if (state.loading.count(path)) {
        Log::Error("{}.json: the prefab contains an instance of itself", path);
        return nullptr;
    }
    std::string file;
    std::optional<Json> json = ReadJson(path, file);
    if (!json) return nullptr;
    // Marked only after the JSON was read, so the early return above leaves no stale mark that
    // would block later loads of this path.
    state.loading.emplace(path);
    NodeFileReader reader(file);
    Node* node = reader.Build(*json, TemplateRoot(state));
    reader.Finish();
    state.loading.erase(state.loading.find(path));
    // Only a successful build is cached; after a failure the next Load reads the file again and
    // logs again.
    if (node) state.templates.emplace(std::string(path), node);
    return node;
}

Node* Resources::Instantiate(std::string_view path, Node* parent) {
    const Node* original = Load(path);
    return original ? Instantiate(*original, parent, false) : nullptr;
}

Node* Resources::Instantiate(const Node& original, Node* parent, bool worldPositionStays) {
    InstallSceneBuilder();
    // A clone made inside its own original would copy itself; build it outside and move it in.
    Node* cloneParent = parent && parent->IsChildOf(&original) ? nullptr : parent;
    // The bracket stays open until the clone has its final parent and pose, so both are in place
    // before construction ends.
    SceneManager::BeginConstruction();
    Node* clone = NodeCloner::Clone(original, cloneParent, original.Name() + "(Clone)");
    if (cloneParent != parent) clone->SetParent(parent, false);
    // Local scale is the original's world scale divided by the parent's, per axis: 6 under a
    // parent of 2 gives 3. Without a parent the divisor is 1. A parent axis of 0 would divide by
    // zero, so there the world scale is used unchanged.
    if (worldPositionStays || !parent) {
        Vector3 scale = original.LossyScale();
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        clone->SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
        clone->SetPositionAndRotation(original.Position(), original.Rotation());
    }
    SceneManager::EndConstruction();
    return clone;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::vector<std::uint8_t>> bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    // The empty extension comes first in kText, so a path that already carries its extension
    // matches as it stands before the others are tried.
    std::optional<std::filesystem::path> found = FindFile(path, kText);
    if (!found) {
        Log::Error("{}: resource not found under {}", path, Paths::ResourceFolder().string());
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = FileBytes::ReadAll(*found);
    if (!bytes) Log::Error("{}: cannot be read", found->string());
    return bytes;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader loader) {
    // A second registration for the same type replaces the first, but assets already cached from
    // the earlier loader stay in use.
    State().loaders[type] = Loader{std::move(extensions), std::move(loader)};
}

std::shared_ptr<void> Resources::LoadAsset(std::type_index type, std::string_view path) {
    ResourceState& state = State();
    std::pair<std::type_index, std::string> key(type, std::string(path));
    if (auto found = state.assets.find(key); found != state.assets.end()) return found->second;
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        Log::Error("{}: no loader is registered for resources of type {}", path, type.name());
        return nullptr;
    }
    std::optional<std::filesystem::path> file = FindFile(path, loader->second.Extensions);
    if (!file) {
        std::string tried;
        for (const std::string& extension : loader->second.Extensions)
            tried.append(" ").append(path).append(extension);
        Log::Error("{}: resource not found (looked for{} under {})", path, tried,
                   Paths::ResourceFolder().string());
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second.Load(*file);
    // A null result is not cached, so a failed load is tried again on the next request. The cache
    // holds its own share, which keeps the asset alive after callers let go.
    if (asset) state.assets.emplace(std::move(key), asset);
    return asset;
}

bool Resources::BuildScene(const std::string& name) {
    std::string path = "Scenes/" + name;
    // Checked quietly first: false tells the caller that this builder has no such scene, whereas
    // ReadJson would log the missing file as an error.
    if (!FindFile(path, kJson)) return false;
    std::string file;
    std::optional<Json> json = ReadJson(path, file);
    if (!json) return true;  // the file is there but broken; its error line says so
    // Both a bare list and an object with "roots" are accepted. The pointer refers into json,
    // which must stay alive until the build is done.
    const Json* roots = json->is_array() ? &*json : nullptr;
    if (json->is_object() && json->contains("roots")) roots = &(*json)["roots"];
    if (!roots || !roots->is_array()) {
        Log::Error("{}: expected {{\"roots\":[...]}} or a list of root nodes", file);
        return true;
    }
    if (json->is_object())
        if (auto settings = json->find("renderSettings"); settings != json->end())
            RenderSettings::Apply(*settings, file);
    SceneManager::BeginConstruction();
    // One reader serves all roots, so a field under one root can refer to an id under another.
    // Finish therefore comes after the loop and not inside it.
    NodeFileReader reader(file);
    for (const Json& root : *roots)
        reader.Build(root, nullptr);
    reader.Finish();
    SceneManager::EndConstruction();
    return true;
}

void Resources::SetLayerResolver(std::function<int(std::string_view)> resolver) {
    State().layerResolver = std::move(resolver);
}

int Resources::LayerFromName(std::string_view name) {
    ResourceState& state = State();
    // The resolver has the first say; a negative answer falls through to the LayerMask names,
    // which include those set by the resource folder's table.
    if (state.layerResolver)
        if (int layer = state.layerResolver(name); layer >= 0) return layer;
    return LayerMask::NameToLayer(name);
}

void Resources::ClearCache() {
    ResourceState& state = State();
    SceneManager::Destroy(state.templateRoot.Get());
    // Reset here so the next Load creates a new root, whatever the moment at which Destroy takes
    // effect.
    state.templateRoot.Reset();
    state.templates.clear();
    state.assets.clear();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         const std::vector<std::string>& extensions) {
    std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    // Any ".." part is refused, even in "UI/../Audio/bg", which would stay inside the folder. A
    // name that merely contains dots, such as "a..b", passes.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::filesystem::path base = Paths::ResourceFolder() / relative;
    for (const std::string& extension : extensions) {
        std::filesystem::path candidate = base;
        // Appends plain text to the file name, where the / operator would start a new path part:
        // "Audio/bg" becomes "Audio/bg.wav".
        candidate += extension;
        std::error_code error;
        // The error_code overload makes an unreadable location count as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace platform
