/*
 * Keeps a list of named windows and turns a name into a live view: it finds the entry or else
 * clones the template, locates its script, initialises it and adds an entry. The list and the UI
 * root are shared state made of handles, so a node destroyed elsewhere shows up as an empty handle
 * and lookups have to cope with entries whose window is gone. Closing runs the view's own Close
 * before hiding the node, and dropping the entry is a separate step.
 */
#include "core/ui/UIManager.h"

#include "core/CoreComponents.h"

#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCamera.h"

#include <algorithm>
#include <utility>

using platform::Handle;
using platform::Log;
using platform::Node;
using platform::Resources;
using platform::SceneManager;

namespace {

struct Entry {
    std::string Name;
    Handle<BaseView> View;
};

// Registration order is kept so that closing everything and the driver's window list are stable.
std::vector<Entry> sViews;
Handle<Node> sUiRoot;

// Gives end() for a name that is not registered. The iterator is good only until sViews next
// changes.
std::vector<Entry>::iterator FindEntry(std::string_view viewName) {
    return std::find_if(sViews.begin(), sViews.end(),
                        [&](const Entry& entry) { return entry.Name == viewName; });
}

// Compares the script's type name too, so another BaseView on the same node is not taken for the
// window.
BaseView* ViewComponent(Node& node, std::string_view viewName) {
    for (const auto& component : node.Components())
        if (auto* view = dynamic_cast<BaseView*>(component.get()); view && view->TypeName() == viewName)
            return view;
    return nullptr;
}

void PlaceAt(Node& node, int siblingIndex) {
    if (siblingIndex >= 0) node.SetSiblingIndex(siblingIndex);
}

}  // namespace

Node* UIManager::UiRoot() {
    // A root marked for destruction may still resolve through its handle, so it is treated as gone
    // and a new one is built.
    if (Node* root = sUiRoot.Get(); root && !root->IsPendingDestroy()) return root;
    CoreComponents::Register();
    Node* root = Resources::Instantiate("UI/Prefab/UiRoot");
    if (!root) {
        // Windows still get a screen-filling canvas to live in.
        Log::Error("UIManager: the UI root template is missing; using a bare canvas");
        root = Node::Create("UiRoot");
        root->AddComponent<platform::RectTransform>();
        root->AddComponent<platform::Canvas>();
    }
    root->SetName("UiRoot");
    SceneManager::DontDestroyOnLoad(root);
    sUiRoot = root;
    return root;
}

const platform::ScreenCamera* UIManager::UiCamera() {
    Node* cameraNode = UiRoot()->Find("Camera");
    if (!cameraNode) return nullptr;
    for (const auto& component : cameraNode->Components())
        if (auto* camera = dynamic_cast<const platform::ScreenCamera*>(component.get())) return camera;
    return nullptr;
}

BaseView* UIManager::OpenWindow(std::string_view viewName, int siblingIndex, const WindowArgs& args) {
    if (auto entry = FindEntry(viewName); entry != sViews.end()) {
        BaseView* view = entry->View.Get();
        if (view && view->GetNode()->ActiveSelf()) return view;
        if (view) {
            view->GetNode()->SetActive(true);
            PlaceAt(*view->GetNode(), siblingIndex);
            // As with a new window, Init runs last, when the node is active and in place.
            view->Init(args);
            return view;
        }
        sViews.erase(entry);  // its node is gone: open it afresh
    }
    const std::string path = "UI/Prefab/" + std::string(viewName);
    if (!Resources::FindFile(path, {".json"})) {
        Log::Error("UIManager: there is no window template \"{}\"", path);
        return nullptr;
    }
    Node* node = Resources::Instantiate(path, UiRoot());
    if (!node) return nullptr;
    node->SetName(std::string(viewName));
    BaseView* view = ViewComponent(*node, viewName);
    if (!view) {
        Log::Error("UIManager: the template \"{}\" carries no {} script", path, viewName);
        // The clone already hangs under the root; left there, it would stay without an entry to
        // close it by.
        SceneManager::Destroy(node);
        return nullptr;
    }
    PlaceAt(*node, siblingIndex);
    node->SetActive(true);
    view->Init(args);
    // Registered only after Init: during Init the window cannot find itself.
    sViews.push_back({std::string(viewName), view});
    return view;
}

BaseView* UIManager::GetWindow(std::string_view viewName) {
    auto entry = FindEntry(viewName);
    return entry == sViews.end() ? nullptr : entry->View.Get();
}

void UIManager::CloseWindow(std::string_view viewName, bool isDestroy) {
    auto entry = FindEntry(viewName);
    if (entry == sViews.end()) return;
    BaseView* view = entry->View.Get();
    // A forever window ignores the request even when isDestroy is true, and keeps its entry.
    if (view && view->IsForever) return;
    if (view) {
        view->Close();
        view->GetNode()->SetActive(false);
    }
    if (isDestroy) {
        if (view) SceneManager::Destroy(view->GetNode());
        // Looks the name up again instead of using entry, since Close may have changed sViews and
        // invalidated the iterator.
        RemoveView(viewName);
    }
}

void UIManager::CloseAllWindows(bool isDestroy) {
    // CloseWindow can erase entries, which would break a loop over sViews itself. Names first
    // registered during the pass are not closed.
    std::vector<std::string> names;
    for (const Entry& entry : sViews)
        names.push_back(entry.Name);
    for (const std::string& name : names)
        CloseWindow(name, isDestroy);
}

void UIManager::RemoveView(std::string_view viewName) {
    if (auto entry = FindEntry(viewName); entry != sViews.end()) sViews.erase(entry);
}

void UIManager::RemoveView(const BaseView* view) {
    // Entries whose window is already gone go too.
    std::erase_if(sViews, [&](const Entry& entry) {
        const BaseView* registered = entry.View.Get();
        // When a window was reopened under the same name, the entry holds the new view, so
        // removing the old one leaves it in place.
        return registered == view || !registered;
    });
}

std::vector<std::string> UIManager::OpenWindowNames() {
    std::vector<std::string> names;
    for (const Entry& entry : sViews)
        if (BaseView* view = entry.View.Get(); view && view->GetNode()->ActiveSelf())
            names.push_back(entry.Name);
    return names;
}
