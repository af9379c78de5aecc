#pragma once
// A surface UI elements are drawn on. A root canvas covers the screen: its size in canvas units is the
// screen scaled against the reference resolution (720 × 1280 unless changed), matching width, height or a
// mix of both. In overlay mode canvas world space is screen pixels (origin bottom-left); in camera mode
// the canvas stands PlaneDistance in front of its camera and fills its view, and is drawn in that camera's
// pass together with the 3D models under it on a layer the camera sees (shop previews), in hierarchy order.
// A nested canvas is drawn with its root unless it overrides sorting; canvases with a higher sorting order
// are drawn, and hit, first.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace platform {

class ScreenCamera;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode Mode = RenderMode::ScreenSpaceOverlay;
    int SortingOrder = 0;
    /// A nested canvas with its own sorting order.
    bool OverrideSorting = false;
    Vector2 ReferenceResolution{720, 1280};
    /// 0 scales by width, 1 by height, between them logarithmically.
    float MatchWidthOrHeight = 0;
    float PlaneDistance = 100;

    /// camera, or a component on the same node, must implement ScreenCamera (so a layout file can name
    /// the camera's node); it is held weakly. Null returns to overlay behaviour.
    void SetWorldCamera(Component* camera);
    const ScreenCamera* WorldCamera() const;
    Component* WorldCameraComponent() const { return worldCamera_.Get(); }
    /// The camera events and conversions go through: the root's camera in camera mode, else null.
    const ScreenCamera* EventCamera() const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    /// Screen pixels per canvas unit (the root's).
    float ScaleFactor() const;
    /// Screen pixels per canvas unit of a root canvas with these settings on a screen of this size.
    static float ScaleFactorFor(Vector2 screen, Vector2 referenceResolution, float matchWidthOrHeight);
    /// The root's size in canvas units.
    Vector2 CanvasSize() const;
    /// Whether this canvas is drawn as its own layer (root or overriding sorting).
    bool IsSortingCanvas() const { return IsRootCanvas() || OverrideSorting; }
    /// The sorting order it is drawn with (a nested canvas without override takes its parent's).
    int EffectiveSortingOrder() const;

    /// Places a root canvas's node for the current screen and mode.
    void PlaceRoot();

    /// Enabled canvases of active nodes that are drawn as their own layer, top first: overlay above
    /// camera mode, then higher sorting order, then later in the hierarchy.
    static void SortingCanvasesTopFirst(std::vector<Canvas*>& out);
    /// Applies layout (rectangles, content-size fitters, layout groups) to every canvas now; runs each frame
    /// before events and before drawing.
    static void ForceUpdateCanvases();
    /// Joins the layout (and UI events) to the frame loop; done by the first canvas too.
    static void InstallLayout();

    void OnEnable() override;
    void OnDisable() override;

private:
    static void UpdateTree(Node* node);
    Canvas* ParentCanvas() const;
    Handle<Component> worldCamera_;
};

}  // namespace platform
