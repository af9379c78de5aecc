#pragma once
// The registry and factory of windows. A window named N (its script's class name) is the template
// "UI/Prefab/N" cloned under the persistent UI root, initialised with an argument list and registered
// under N; closing hides it and, as the game always asks, destroys it. The UI root is created on first use
// and survives scene loads, so the fade screen stays on top while a level scene is replaced.
//
// Main thread only.
#include "core/ui/BaseView.h"
#include "core/ui/WindowArgs.h"
#include "platform/scene/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Node;
class ScreenCamera;
}  // namespace platform

class UIManager {
public:
    UIManager() = delete;

    /// Opens the window named viewName; siblingIndex 0 or more places a new or reopened window there
    /// among the root's children (-1: after all, drawn on top). An open window is left as it is (args are
    /// ignored); a closed-but-kept one is shown and initialised again. A window without a template, or
    /// whose template lacks its script, is logged as an error and nothing opens (null).
    static BaseView* OpenWindow(std::string_view viewName, int siblingIndex = -1,
                                const WindowArgs& args = {});
    template <class T>
    static T* OpenWindow(int siblingIndex = -1, const WindowArgs& args = {}) {
        return dynamic_cast<T*>(OpenWindow(T::ViewName, siblingIndex, args));
    }

    /// The registered window, or null.
    static BaseView* GetWindow(std::string_view viewName);
    template <class T>
    static T* GetWindow() {
        return dynamic_cast<T*>(GetWindow(T::ViewName));
    }

    /// Closes a registered window unless it is forever; names not registered are ignored.
    static void CloseWindow(std::string_view viewName, bool isDestroy);
    template <class T>
    static void CloseWindow(bool isDestroy) {
        CloseWindow(T::ViewName, isDestroy);
    }
    /// Closes every registered window, in registration order of a snapshot of the names.
    static void CloseAllWindows(bool isDestroy);

    /// Drops a registry entry without touching the window.
    static void RemoveView(std::string_view viewName);
    /// Drops the entry only while it still names this window.
    static void RemoveView(const BaseView* view);

    /// Names of the registered windows whose node is active, in registration order.
    static std::vector<std::string> OpenWindowNames();

    static platform::Node* UiRoot();
    /// The camera of the root's child "Camera", or null while the root's canvas is an overlay.
    static const platform::ScreenCamera* UiCamera();
};
