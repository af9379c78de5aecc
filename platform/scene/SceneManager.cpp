/*
 * Drives scenes, nodes and components from one shared state. An added component gets Awake and
 * OnEnable at once, or when the outermost construction block ends, and is then queued for Start.
 * RunUpdate works through that queue before its Update pass, and the fixed, normal and late passes
 * skip components that have not started. Destroy only marks and queues; FlushDestroyed later runs
 * the closing hooks and frees. A scene load combines these steps: ApplyPendingLoad destroys the
 * old roots, flushes, then builds the new scene inside a construction block.
 */
#include "platform/scene/SceneManager.h"

#include "platform/log/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameCallback.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <exception>
#include <map>
#include <memory>

namespace platform {
namespace {

struct SceneState {
    // Both scenes exist from the start and are replaced, not cleared, so ActiveScene and
    // PersistentScene can dereference them without a check.
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");

    // Running behaviours in the order they started running; removals leave holes until the next compaction.
    std::vector<Component*> running;
    bool runningHasHoles = false;
    // Counts nested RunHook loops; the running list may be compacted only at zero, because the
    // loops walk it by index.
    int iterating = 0;

    // The queues hold handles, since an entry may be destroyed by other means before its turn and
    // must then read as empty.
    std::vector<Handle<Component>> startQueue;
    std::vector<Handle<Object>> destroyQueue;
    std::vector<Handle<Object>> destroyBatch;
    bool flushing = false;

    // Above zero, added components are parked in deferredActivation instead of being woken.
    int constructionDepth = 0;
    std::vector<Handle<Component>> deferredActivation;

    std::string pendingLoad;
    // A separate flag, so that a request for a scene with an empty name still counts as a request.
    bool hasPendingLoad = false;
    std::vector<SceneManager::SceneBuilder> builders;
    std::map<std::string, std::function<void()>, std::less<>> namedScenes;
};

SceneState& State() {
    static SceneState state;
    return state;
}

template <class Hook>
void CallHook(Component* component, const char* hookName, Hook&& hook) {
    GameCallback::Run(component, hookName, std::forward<Hook>(hook));
}

// Calls hook for each running component that is not pending destruction. Hooks may add or remove
// components meanwhile: a removal only nulls its entry and an addition goes to the end, so index i
// keeps its meaning even if the vector reallocates.
template <class Hook>
void RunHook(const char* hookName, Hook hook) {
    SceneState& state = State();
    ++state.iterating;
    // Behaviours that start running during the loop wait for the next frame.
    std::size_t count = state.running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = state.running[i];
        // Only running behaviours are listed (disabling one clears its slot at once).
        if (!component || component->IsPendingDestroy()) continue;
        hook(component, hookName);
    }
    --state.iterating;
}

}  // namespace

// Only the node itself records the request; the pending flags below it are derived from that,
// which lets a child moved out of the tree lose its flag again.
void SceneManager::MarkPendingTree(Node* node) {
    node->destroyRequested_ = true;
    node->RefreshPendingDestroy();
}

// Closes the holes in place and keeps the order. With [A, null, C], C moves to index 1, its
// activeIndex_ becomes 1 and the size drops to 2. The write position never passes the read
// position, so no unread entry is overwritten.
void SceneManager::CompactRunning() {
    SceneState& state = State();
    if (!state.runningHasHoles || state.iterating > 0) return;
    std::size_t out = 0;
    for (Component* component : state.running) {
        if (!component) continue;
        component->activeIndex_ = static_cast<int>(out);
        state.running[out++] = component;
    }
    state.running.resize(out);
    state.runningHasHoles = false;
}

Scene& SceneManager::ActiveScene() {
    return *State().active;
}
Scene& SceneManager::PersistentScene() {
    return *State().persistent;
}

// Only records the request, so the caller's scene stays up until ApplyPendingLoad; a second call
// before then replaces the first name.
void SceneManager::LoadScene(std::string name) {
    State().pendingLoad = std::move(name);
    State().hasPendingLoad = true;
}

const std::string& SceneManager::PendingSceneLoad() {
    static const std::string none;
    return State().hasPendingLoad ? State().pendingLoad : none;
}

void SceneManager::AddSceneBuilder(SceneBuilder builder) {
    State().builders.push_back(std::move(builder));
}

void SceneManager::RegisterScene(std::string name, std::function<void()> build) {
    State().namedScenes[std::move(name)] = std::move(build);
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    if (node->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root nodes: '{}'", node->Path());
        return;
    }
    Scene* persistent = State().persistent.get();
    if (node->GetScene() == persistent) return;
    // Between the two owners self alone keeps the node alive. Once it is among the persistent
    // roots, ApplyPendingLoad no longer reaches it, as that destroys the active scene's roots
    // only.
    std::unique_ptr<Node> self = node->DetachFromOwner();
    node->SetScene(persistent);
    persistent->roots_.push_back(std::move(self));
}

void SceneManager::Destroy(Object* object) {
    // A child of a destroyed tree is queued too: moved out of it before the end of the frame, it still dies.
    if (!object || object->destroyRequested_) return;
    if (auto* node = dynamic_cast<Node*>(object)) {
        MarkPendingTree(node);
    } else {
        object->destroyRequested_ = true;
        object->pendingDestroy_ = true;
    }
    State().destroyQueue.emplace_back(object);
}

void SceneManager::DestroyImmediate(Object* object) {
    if (!object) return;
    // Freeing the object here would pull it from under its own hook, which is still on the call
    // stack.
    if (GameCallback::IsRunningInside(*object)) {
        const auto* node = dynamic_cast<const Node*>(object);
        const auto* component = dynamic_cast<const Component*>(object);
        Log::Error(
            "DestroyImmediate of '{}' from inside its own hooks is refused; use Destroy",
            node ? node->Path() : component->TypeName() + " on '" + component->GetNode()->Path() + "'");
        return;
    }
    if (auto* node = dynamic_cast<Node*>(object)) {
        MarkPendingTree(node);
    } else {
        object->destroyRequested_ = true;
        object->pendingDestroy_ = true;
    }
    // Bypasses the queue. If Destroy had already queued this object, the handle left there reads
    // as empty and the flush passes over it.
    DestroyNow(object);
    CompactRunning();
}

// Runs the closing hooks and then frees the object. Any hook may itself destroy the object, so the
// alive handle is tested after the hooks before the object is touched again.
void SceneManager::DestroyNow(Object* object) {
    Handle<Object> alive(object);
    if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->activeIndex_ >= 0) {
            // Leaves the running list before OnDisable, so a nested destroy from that hook sees
            // activeIndex_ at -1 and does not call OnDisable again.
            SetComponentRunning(component, false);
            CallHook(component, "OnDisable", [&] { component->OnDisable(); });
        }
        if (!alive) return;
        // OnDestroy pairs with Awake: a component that never woke gets none, and destroyed_, set
        // before the call, keeps it from running twice.
        if (component->awoken_ && !component->destroyed_) {
            component->destroyed_ = true;
            CallHook(component, "OnDestroy", [&] { component->OnDestroy(); });
        }
        if (!alive) return;
        Node* node = component->GetNode();
        auto& list = node->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == component) {
                std::unique_ptr<Component> dying = std::move(*it);
                list.erase(it);
                node->ComponentsChanged();
                break;  // deleted here, once the list no longer holds it
            }
        return;
    }
    auto* node = static_cast<Node*>(object);
    // Deactivate the subtree (OnDisable), then OnDestroy everywhere, then free it.
    node->activeSelf_ = false;
    node->RefreshActiveInHierarchy();
    std::vector<Node*> stack{node};
    while (!stack.empty() && alive) {
        Node* current = stack.back();
        stack.pop_back();
        // Indexed, with the size read again each time, because a hook may add components to this
        // node and reallocate the vector.
        for (std::size_t i = 0; i < current->components_.size(); ++i) {
            Component* component = current->components_[i].get();
            if (component->awoken_ && !component->destroyed_) {
                component->destroyed_ = true;
                CallHook(component, "OnDestroy", [&] { component->OnDestroy(); });
            }
        }
        for (auto& child : current->children_)
            stack.push_back(child.get());
    }
    if (!alive) return;
    // The node leaves its parent or scene only after the hooks, so they still see it in its place
    // in the hierarchy.
    std::unique_ptr<Node> self = node->DetachFromOwner();
    self.reset();
}

// Finds active nodes only, in the active scene first. A slash selects path lookup: "/Canvas"
// matches just a root called Canvas, while "Canvas" matches a node of that name at any depth.
Node* SceneManager::Find(std::string_view nameOrPath) {
    SceneState& state = State();
    for (Scene* scene : {state.active.get(), state.persistent.get()}) {
        Node* found = nameOrPath.find('/') != std::string_view::npos ? scene->FindByPath(nameOrPath, false)
                                                                     : scene->FindByName(nameOrPath);
        if (found) return found;
    }
    return nullptr;
}

Node* SceneManager::FindByPath(std::string_view path) {
    SceneState& state = State();
    for (Scene* scene : {state.active.get(), state.persistent.get()})
        if (Node* found = scene->FindByPath(path, true)) return found;
    return nullptr;
}

namespace {

// Subtrees that hold no node of the tag's bit are skipped whole.
void CollectTagged(Node* node, std::string_view tag, std::uint64_t bit, std::vector<Node*>& found) {
    if (!node->MayHoldTags(bit) || !node->ActiveInHierarchy()) return;
    // The bit can be shared by several tags, so the text comparison decides.
    if (node->CompareTag(tag)) found.push_back(node);
    for (int i = 0; i < node->ChildCount(); ++i)
        CollectTagged(node->GetChild(i), tag, bit, found);
}

// The first match in the same order, without collecting: games look the camera up every frame.
Node* FirstTagged(Node* node, std::string_view tag, std::uint64_t bit) {
    if (!node->MayHoldTags(bit) || !node->ActiveInHierarchy()) return nullptr;
    if (node->CompareTag(tag)) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FirstTagged(node->GetChild(i), tag, bit)) return found;
    return nullptr;
}

}  // namespace

Node* SceneManager::FindWithTag(std::string_view tag) {
    const std::uint64_t bit = Node::TagBit(tag);
    SceneState& state = State();
    for (Scene* scene : {state.active.get(), state.persistent.get()})
        for (int i = 0; i < scene->RootCount(); ++i)
            if (Node* found = FirstTagged(scene->GetRoot(i), tag, bit)) return found;
    return nullptr;
}

std::vector<Node*> SceneManager::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Node*> found;
    const std::uint64_t bit = Node::TagBit(tag);
    SceneState& state = State();
    for (Scene* scene : {state.active.get(), state.persistent.get()})
        for (int i = 0; i < scene->RootCount(); ++i)
            CollectTagged(scene->GetRoot(i), tag, bit, found);
    return found;
}

void SceneManager::BeginConstruction() {
    ++State().constructionDepth;
}

void SceneManager::EndConstruction() {
    SceneState& state = State();
    // An unmatched call is ignored, and with nested blocks only the outermost one goes on: depth 2
    // drops to 1 and returns, depth 1 drops to 0 and activates.
    if (state.constructionDepth == 0 || --state.constructionDepth > 0) return;
    std::vector<Handle<Component>> deferred;
    // Taken out of the state first, so hooks that open a construction block of their own append to
    // a fresh list and not to the one being walked.
    deferred.swap(state.deferredActivation);
    for (Handle<Component>& handle : deferred)
        if (Component* component = handle.Get(); component && component->GetNode()->ActiveInHierarchy())
            OnComponentAdded(component);
}

// Takes a component through Awake, OnEnable and the start queue, doing only the steps still due:
// awoken_ and started_ let Awake and Start happen once, while OnEnable can come again after each
// disable.
void SceneManager::OnComponentAdded(Component* component) {
    SceneState& state = State();
    if (state.constructionDepth > 0) {
        state.deferredActivation.emplace_back(component);
        return;
    }
    Handle<Component> alive(component);
    if (!component->awoken_) {
        component->awoken_ = true;
        CallHook(component, "Awake", [&] { component->Awake(); });
        if (!alive) return;
    }
    // Checked after Awake, which may have disabled the component or already set it running through
    // a nested call.
    if (component->activeIndex_ >= 0 || !component->IsActiveAndEnabled()) return;
    SetComponentRunning(component, true);
    CallHook(component, "OnEnable", [&] { component->OnEnable(); });
    if (alive && !component->started_ && !component->startQueued_) {
        component->startQueued_ = true;
        state.startQueue.emplace_back(component);
    }
}

void SceneManager::SetComponentRunning(Component* component, bool running) {
    SceneState& state = State();
    if (running) {
        if (component->activeIndex_ >= 0) return;
        // Compacting before the append keeps the new index valid; inside a hook loop the holes
        // have to wait.
        if (state.runningHasHoles && state.iterating == 0) CompactRunning();
        component->activeIndex_ = static_cast<int>(state.running.size());
        state.running.push_back(component);
    } else if (component->activeIndex_ >= 0) {
        // Indexes shift only in compaction, which refreshes them.
        state.running[component->activeIndex_] = nullptr;
        component->activeIndex_ = -1;
        state.runningHasHoles = true;
    }
}

// Components still waiting for Start are passed over, as are those with the matching idleHooks_
// bit set.
void SceneManager::RunFixedUpdate() {
    RunHook("FixedUpdate", [](Component* component, const char* name) {
        if (component->started_ && !(component->idleHooks_ & Component::IdleFixedUpdate))
            CallHook(component, name, [&] { component->FixedUpdate(); });
    });
}

void SceneManager::RunUpdate() {
    SceneState& state = State();
    // Starts queued while starting (objects created in Start) run in the same pass.
    for (std::size_t i = 0; i < state.startQueue.size(); ++i) {
        Component* component = state.startQueue[i].Get();
        if (!component) continue;
        // Cleared before the checks, so a component skipped here because it is disabled can be
        // queued again when it is next enabled.
        component->startQueued_ = false;
        if (component->started_ || component->activeIndex_ < 0 || component->IsPendingDestroy()) continue;
        component->started_ = true;
        CallHook(component, "Start", [&] { component->Start(); });
    }
    state.startQueue.clear();
    RunHook("Update", [](Component* component, const char* name) {
        if (component->started_ && !(component->idleHooks_ & Component::IdleUpdate))
            CallHook(component, name, [&] { component->Update(); });
    });
    CompactRunning();
}

void SceneManager::RunLateUpdate() {
    RunHook("LateUpdate", [](Component* component, const char* name) {
        if (component->started_ && !(component->idleHooks_ & Component::IdleLateUpdate))
            CallHook(component, name, [&] { component->LateUpdate(); });
    });
    CompactRunning();
}

void SceneManager::FlushDestroyed() {
    SceneState& state = State();
    // A hook that calls this during a flush returns at once; the outer loop picks up whatever it
    // queued.
    if (state.flushing) return;
    state.flushing = true;
    // Hooks run while destroying may destroy more; keep going until nothing is queued.
    while (!state.destroyQueue.empty()) {
        // Swapping lets hooks add to destroyQueue while the batch is walked. An object freed along
        // with an earlier entry, such as a child of a destroyed node, has an empty handle and is
        // skipped.
        state.destroyBatch.swap(state.destroyQueue);
        for (Handle<Object>& handle : state.destroyBatch)
            if (Object* object = handle.Get()) DestroyNow(object);
        state.destroyBatch.clear();
    }
    state.flushing = false;
    CompactRunning();
}

void SceneManager::ApplyPendingLoad() {
    SceneState& state = State();
    if (!state.hasPendingLoad) return;
    std::string name = std::move(state.pendingLoad);
    // Cleared before any hook or builder runs, so a LoadScene call made by one of them stays
    // pending for the next call.
    state.hasPendingLoad = false;

    for (Node* root : state.active->Roots())
        Destroy(root);
    FlushDestroyed();
    state.active = std::make_unique<Scene>(name);
    RenderSettings::Reset();  // the new scene's file (or builder) sets its own

    // Holds back Awake until the whole scene is built, so components can find each other whatever
    // the order they were created in.
    BeginConstruction();
    bool built = false;
    if (auto named = state.namedScenes.find(name); named != state.namedScenes.end()) {
        named->second();
        built = true;
    }
    // A registered name wins over the builders, which are asked from the newest to the oldest
    // until one returns true.
    for (auto it = state.builders.rbegin(); !built && it != state.builders.rend(); ++it)
        built = (*it)(name);
    EndConstruction();
    if (!built) Log::Error("Scene '{}' is not known; it was loaded empty", name);
}

// Unlike the update passes, this does not test started_, so a component can receive the message
// before its Start.
void SceneManager::SendApplicationFocus(bool hasFocus) {
    RunHook("OnApplicationFocus", [hasFocus](Component* component, const char* name) {
        CallHook(component, name, [&] { component->OnApplicationFocus(hasFocus); });
    });
}

void SceneManager::SendApplicationPause(bool paused) {
    RunHook("OnApplicationPause", [paused](Component* component, const char* name) {
        CallHook(component, name, [&] { component->OnApplicationPause(paused); });
    });
}

// Sends OnApplicationQuit while both scenes are still whole, then destroys them and returns the
// state to empty scenes. Registered scenes and builders are kept.
void SceneManager::Shutdown() {
    SceneState& state = State();
    RunHook("OnApplicationQuit", [](Component* component, const char* name) {
        CallHook(component, name, [&] { component->OnApplicationQuit(); });
    });
    for (Scene* scene : {state.active.get(), state.persistent.get()})
        for (Node* root : scene->Roots())
            Destroy(root);
    FlushDestroyed();
    state.active = std::make_unique<Scene>("");
    state.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    // Done after the flush, so entries and load requests left by the closing hooks are dropped
    // too.
    state.running.clear();
    state.runningHasHoles = false;
    state.startQueue.clear();
    state.deferredActivation.clear();
    state.hasPendingLoad = false;
    state.pendingLoad.clear();
}

// Counts entries instead of taking the size, since holes may be waiting for compaction.
std::size_t SceneManager::RunningCount() {
    std::size_t count = 0;
    for (Component* component : State().running)
        if (component) ++count;
    return count;
}

}  // namespace platform
