/*
 * Keeps a registry of enabled canvases, places each root's node against the screen or its camera,
 * then lays out the tree below it. OnEnable adds a canvas and makes sure ForceUpdateCanvases is
 * part of the render phase; OnDisable takes the canvas out. The layout pass starts from roots
 * only, since UpdateTree reaches nested canvases by recursion. Scale and event camera come from
 * the root, which is found by climbing the parents on each call, so reparenting needs no update
 * here. SortingCanvasesTopFirst orders the same registry for layers.
 */
#include "platform/ui/Canvas.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystems.h"
#include "platform/scene/Node.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCamera.h"
#include "platform/ui/UiParts.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Holds handles, not pointers, so a destroyed canvas reads as null and is erased by the next pass.
// The list is built on first use.
std::vector<Handle<Canvas>>& Registry() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}

// Drawing and events need the layout of this frame; the first canvas plugs both into the frame loop.
void EnsureRegistered() {
    // A static's initialiser runs once, so the system is added on the first call only.
    static const int id = Engine::AddSystem(
        FramePhase::Render, [] { Canvas::ForceUpdateCanvases(); }, EngineSystems::CanvasLayout);
    (void)id;
    EventSystem::EnsureRegistered();
}

Vector2 ScreenSize() {
    return Vector2(static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight()));
}

// Sibling indexes from the root down, to order nodes as they are drawn.
void HierarchyPath(const Node* node, std::vector<int>& path) {
    path.clear();
    for (; node; node = node->Parent())
        path.push_back(node->GetSiblingIndex());
    // Collected from the node upwards, then reversed so that comparing two vectors decides at the
    // highest level where they differ. A parent's path is a prefix of its child's and compares
    // smaller: {0, 2} comes before {0, 2, 1}.
    std::reverse(path.begin(), path.end());
}

bool SameVector(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void Canvas::InstallLayout() {
    EnsureRegistered();
}

void Canvas::UpdateTree(Node* node) {
    // An inactive node cuts off its whole subtree.
    if (!node->ActiveInHierarchy()) return;
    const UiParts& parts = PartsOf(*node);
    RectTransform* rect = parts.rect;
    ContentSizeFitter* fitter = parts.fitter && parts.fitter->Enabled() ? parts.fitter : nullptr;
    LayoutGroup* group = parts.group && parts.group->Enabled() ? parts.group : nullptr;
    if (rect) rect->Sync();
    // Widths before heights, since wrapped text and grids need their width to know their height; the
    // node's own size before the group places its children in it.
    if (fitter || group)
        for (RectTransform::Axis axis : {RectTransform::Axis::Horizontal, RectTransform::Axis::Vertical}) {
            if (fitter) fitter->SetLayoutAlong(axis);
            if (group) group->SetLayoutAlong(axis);
        }
    // Children come last, because this node's group may just have placed them, and each lays out
    // its own content in the rectangle it was given.
    for (int i = 0; i < node->ChildCount(); ++i)
        UpdateTree(node->GetChild(i));
}

void Canvas::SetWorldCamera(Component* camera) {
    // Cleared first, so a component without a ScreenCamera on its node leaves the canvas with no
    // camera.
    worldCamera_ = nullptr;
    if (!camera || dynamic_cast<ScreenCamera*>(camera)) {
        worldCamera_ = camera;
        return;
    }
    for (const auto& component : camera->GetNode()->Components())
        if (dynamic_cast<ScreenCamera*>(component.get())) {
            worldCamera_ = component.get();
            return;
        }
}

const ScreenCamera* Canvas::WorldCamera() const {
    // The handle is typed as Component, hence the cast on each read. An unset or destroyed camera
    // gives null.
    return dynamic_cast<const ScreenCamera*>(worldCamera_.Get());
}

const ScreenCamera* Canvas::EventCamera() const {
    // RootCanvas only reads the hierarchy, so casting const away changes nothing.
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return root->Mode == RenderMode::ScreenSpaceCamera ? root->WorldCamera() : nullptr;
}

Canvas* Canvas::ParentCanvas() const {
    // The climb starts above this node and passes over disabled canvases, so a canvas whose canvas
    // ancestors are all disabled counts as a root.
    for (Node* node = GetNode() ? GetNode()->Parent() : nullptr; node; node = node->Parent())
        if (Canvas* canvas = PartsOf(*node).canvas; canvas && canvas->Enabled()) return canvas;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas())
        canvas = parent;
    return canvas;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return ScaleFactorFor(ScreenSize(), root->ReferenceResolution, root->MatchWidthOrHeight);
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float matchWidthOrHeight) {
    // A size of zero or less would make the logarithms infinite or NaN, and CanvasSize divides by
    // the result.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Mixing logarithms blends the two ratios by multiplication. A 1440 × 1280 screen against 720
    // × 1280 has logarithms 1 and 0: match 0 gives 2, match 1 gives 1, and match 0.5 gives about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::CanvasSize() const {
    Vector2 screen = ScreenSize();
    float scale = ScaleFactor();
    // A 1080 × 2400 screen with the scale matched to a width of 720 has scale 1.5 and a size of
    // 720 × 1600.
    return Vector2(screen.x / scale, screen.y / scale);
}

int Canvas::EffectiveSortingOrder() const {
    if (IsSortingCanvas()) return SortingOrder;
    // The parent cannot be null here, since a canvas without one is a root and has returned above.
    return ParentCanvas()->EffectiveSortingOrder();
}

void Canvas::PlaceRoot() {
    Node* node = GetNode();
    float scale = ScaleFactor();
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    const ScreenCamera* camera = Mode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    Node* cameraNode = camera ? camera->CameraNode() : nullptr;
    if (cameraNode && cameraNode->Parent() == node) {
        // A camera kept under its own canvas moves with it: the canvas stays put and holds the camera
        // PlaneDistance behind it instead, or each placement would push both further along.
        scale *= camera->ViewHeightAt(PlaneDistance) / static_cast<float>(Device::ScreenHeight());
        position = node->Position();
        rotation = node->Rotation();
        // A local offset is multiplied by the canvas scale, so the distance is divided by it
        // first: 100 at scale 0.05 needs a local z of -2000.
        Vector3 behind(0, 0, -PlaneDistance / scale);
        if (!SameVector(cameraNode->LocalPosition(), behind) ||
            !(cameraNode->LocalRotation() == Quaternion::Identity()))
            cameraNode->SetLocalPositionAndRotation(behind, Quaternion::Identity());
    } else if (cameraNode) {
        position = cameraNode->Position() + cameraNode->Forward() * PlaneDistance;
        rotation = cameraNode->Rotation();
        // The quotient is world units per pixel at that distance, which turns pixels per canvas
        // unit into world units per canvas unit. A view 20 high on 1280 pixels with factor 1 gives
        // 0.015625, so 1280 canvas units span the 20.
        scale *= camera->ViewHeightAt(PlaneDistance) / static_cast<float>(Device::ScreenHeight());
    } else {
        auto* rect = GetComponent<RectTransform>();
        Vector2 pivot = rect ? rect->Pivot() : Vector2(0.5f, 0.5f);
        Vector2 screen = ScreenSize();
        // World space is pixels here and the node sits at its pivot: a pivot of (0.5, 0.5) on 720
        // × 1280 gives (360, 640).
        position = Vector3(screen.x * pivot.x, screen.y * pivot.y, 0);
    }
    // Only real changes, so nodes that follow transforms are not disturbed every frame.
    if (!SameVector(node->Position(), position)) node->SetPosition(position);
    Quaternion current = node->Rotation();
    if (current.x != rotation.x || current.y != rotation.y || current.z != rotation.z ||
        current.w != rotation.w)
        node->SetRotation(rotation);
    Vector3 lossy = node->LossyScale();
    // scale is the world scale wanted, so the parent's is divided out: 1.5 under a parent of 0.5
    // needs a local 3.
    Vector3 parentScale = node->Parent() ? node->Parent()->LossyScale() : Vector3::One();
    if (lossy.x != scale || lossy.y != scale || lossy.z != scale)
        node->SetLocalScale(Vector3(scale / parentScale.x, scale / parentScale.y, scale / parentScale.z));
}

void Canvas::SortingCanvasesTopFirst(std::vector<Canvas*>& out) {
    auto& registry = Registry();
    // Dead handles go first, because the loop below uses Get() without a null check.
    std::erase_if(registry, [](const Handle<Canvas>& canvas) { return !canvas.Get(); });
    struct Entry {
        Canvas* canvas = nullptr;
        std::vector<int> path;
    };
    // Kept with their paths' storage: this runs several times a frame.
    static std::vector<Entry> entries;
    std::size_t count = 0;
    for (const auto& handle : registry) {
        Canvas* canvas = handle.Get();
        if (!canvas->IsActiveAndEnabled() || !canvas->IsSortingCanvas()) continue;
        // Entries beyond count are left over from earlier calls and may hold stale pointers, so
        // the sort and the copy stop at count.
        if (count == entries.size()) entries.emplace_back();
        entries[count].canvas = canvas;
        HierarchyPath(canvas->GetNode(), entries[count].path);
        ++count;
    }
    std::sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Entry& a, const Entry& b) {
                  // The root's mode decides; a nested canvas's own Mode is not consulted.
                  bool aOverlay = a.canvas->RootCanvas()->Mode == RenderMode::ScreenSpaceOverlay;
                  bool bOverlay = b.canvas->RootCanvas()->Mode == RenderMode::ScreenSpaceOverlay;
                  if (aOverlay != bOverlay) return aOverlay;
                  if (a.canvas->SortingOrder != b.canvas->SortingOrder)
                      return a.canvas->SortingOrder > b.canvas->SortingOrder;
                  return a.path > b.path;
              });
    out.clear();
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(entries[i].canvas);
}

void Canvas::ForceUpdateCanvases() {
    PruneUiParts();
    auto& registry = Registry();
    std::erase_if(registry, [](const Handle<Canvas>& canvas) { return !canvas.Get(); });
    // Layout runs no game code, so the registry cannot change meanwhile.
    for (const auto& handle : registry)
        if (Canvas* canvas = handle.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            // Placed before its tree, so that layout runs under the current position and scale.
            canvas->PlaceRoot();
            UpdateTree(canvas->GetNode());
        }
}

void Canvas::OnEnable() {
    EnsureRegistered();
    // Duplicates are not checked for, so each enable has to be paired with a disable.
    Registry().emplace_back(this);
}

void Canvas::OnDisable() {
    Handle<Canvas> self(this);
    std::erase(Registry(), self);
}

}  // namespace platform
