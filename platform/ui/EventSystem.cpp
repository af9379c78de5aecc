/*
 * Keeps one static EventState between frames; each Process call hit-tests the canvases once and
 * hands the resulting node to Press, HandleEnterExit, Drag and Release in that order. Hit-testing
 * walks each canvas's subtree backwards. From the node found, FindHandler climbs to the nearest
 * ancestor with the wanted interface, and Execute delivers the call to that node's handlers. Nodes
 * remembered from one frame to the next sit in handles and are fetched with Get when needed, since
 * a handler may have destroyed them in between.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/scene/GameCallback.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// The state of the single pointer and the selection. selecting is true only while
// SetSelectedGameObject is delivering its callbacks, and overUi holds the result of the last
// Process.
struct EventState {
    PointerEventData pointer;
    // Nodes that were entered and not yet exited: the target and its ancestors, whether or not
    // they have an enter handler.
    std::vector<Handle<Node>> hovered;
    Handle<Node> selected;
    bool selecting = false;
    bool overUi = false;
    float dragThreshold = 10;
};

EventState& State() {
    static EventState state;
    return state;
}

// A node counts as its own descendant; a null node gives false.
bool IsSelfOrDescendant(const Node* node, const Node* ancestor) {
    for (; node; node = node->Parent())
        if (node == ancestor) return true;
    return false;
}

// Disabled or inactive components don't count, so the search in FindHandler passes over them and
// goes on to the parent.
template <class Handler>
bool HasHandler(const Node* node) {
    for (const auto& component : node->Components())
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
    return false;
}

template <class Handler>
Node* FindHandler(Node* start) {
    for (Node* node = start; node; node = node->Parent())
        if (HasHandler<Handler>(node)) return node;
    return nullptr;
}

// Calls every handler of the kind on the node; handlers may create or destroy anything meanwhile.
template <class Handler, class Call>
void Execute(Node* node, Call call) {
    // Null is accepted, so callers can pass the result of a search or of a handle's Get unchecked.
    if (!node || node->IsPendingDestroy()) return;
    // The targets are collected before the first call because a handler may change the node's
    // component list. Each one is checked again just before its call, so a component that an
    // earlier handler disabled or destroyed is skipped.
    std::vector<Handle<Component>> targets;
    for (const auto& component : node->Components())
        if (dynamic_cast<Handler*>(component.get())) targets.emplace_back(component.get());
    for (const auto& target : targets) {
        if (target.IsUsable() && target->IsActiveAndEnabled())
            GameCallback::Run(target.Get(), "pointer event", [&] { call(*dynamic_cast<Handler*>(target.Get())); });
    }
}

// Walks a canvas's subtree from the last drawn element back, collecting raycast targets under the point.
bool CollectHits(Node* node, Vector2 screen, bool isLayerRoot, std::vector<Node*>& hits, bool firstOnly) {
    // An inactive node rules out its whole subtree, as do a disabled canvas and a mask that
    // doesn't contain the point.
    if (!node->ActiveInHierarchy()) return false;
    {
        const UiParts& parts = PartsOf(*node);
        if (Canvas* canvas = parts.canvas) {
            if (!canvas->Enabled()) return false;
            if (!isLayerRoot && canvas->OverrideSorting) return false;  // its own layer, tested on its own
        }
        // Outside a mask nothing below it can be hit (the mask's own graphic covers only its rectangle).
        if (RectMask2D* mask = parts.mask; mask && mask->Enabled() && !mask->ScreenRect().Contains(screen))
            return false;
    }
    // Later siblings are drawn over earlier ones and children over their parent, so the children
    // are tested last to first and before the node's own graphics. This order is what makes hits
    // come out topmost first.
    for (int i = node->ChildCount() - 1; i >= 0; --i)
        if (CollectHits(node->GetChild(i), screen, false, hits, firstOnly) && firstOnly) return true;
    for (Graphic* graphic : PartsOf(*node).graphics) {
        if (graphic->IsPendingDestroy()) continue;
        if (!graphic->RaycastTarget || !graphic->Enabled() || !graphic->ContainsScreenPoint(screen)) continue;
        if (!CanvasGroup::AllowsRaycasts(node)) continue;
        hits.push_back(node);
        // One matching graphic is enough: a node with several graphics enters the list once.
        return true;
    }
    return false;
}

void Hits(Vector2 screen, bool firstOnly, std::vector<Node*>& hits) {
    static std::vector<Canvas*> canvases;  // kept: hits are tested every frame
    Canvas::SortingCanvasesTopFirst(canvases);
    hits.clear();
    for (Canvas* canvas : canvases) {
        // Passing true lets a canvas with OverrideSorting be walked as the root of its own layer,
        // while the walk of an outer canvas stops at it. Its nodes are therefore not collected
        // twice.
        CollectHits(canvas->GetNode(), screen, true, hits, firstOnly);
        if (firstOnly && !hits.empty()) break;
    }
}

// Returns the nearest ancestor of a, or a itself, that also contains b; null when they share no
// root.
Node* CommonRoot(Node* a, Node* b) {
    for (Node* node = a; node; node = node->Parent())
        if (IsSelfOrDescendant(b, node)) return node;
    return nullptr;
}

void ExitAll(EventState& state) {
    // The list is emptied before any handler runs, so the loop works on its own copy and handlers
    // already see nothing hovered.
    std::vector<Handle<Node>> hovered = std::exchange(state.hovered, {});
    for (const auto& node : hovered)
        Execute<IPointerExitHandler>(node.Get(),
                                     [&](auto& handler) { handler.OnPointerExit(state.pointer); });
}

// Sends exits and enters only for the part of the hierarchy that changed. Moving from button A to
// its sibling B under panel P exits A and enters B, while P, the common root, gets neither.
void HandleEnterExit(EventState& state, Node* target) {
    PointerEventData& pointer = state.pointer;
    Node* previous = pointer.PointerEnter.Get();
    // previous is also null when the hovered node has been destroyed. Its ancestors may still be
    // in the hovered list, so all of them are exited here and the new target's chain is entered
    // afresh up to the root.
    if (!target || !previous) {
        ExitAll(state);
        pointer.PointerEnter = nullptr;
        if (!target) return;
        previous = nullptr;
    }
    if (previous == target) return;
    Node* common = previous ? CommonRoot(previous, target) : nullptr;
    for (Node* node = previous; node && node != common; node = node->Parent()) {
        Execute<IPointerExitHandler>(node, [&](auto& handler) { handler.OnPointerExit(pointer); });
        std::erase(state.hovered, Handle<Node>(node));
    }
    // Exit handlers above still see the old PointerEnter; enter handlers below see the new one.
    pointer.PointerEnter = target;
    for (Node* node = target; node && node != common; node = node->Parent()) {
        Execute<IPointerEnterHandler>(node, [&](auto& handler) { handler.OnPointerEnter(pointer); });
        state.hovered.emplace_back(node);
    }
}

void Press(EventState& state, Node* hit) {
    PointerEventData& pointer = state.pointer;
    pointer.PressPosition = pointer.Position;
    pointer.PointerPressRaycast = hit;
    pointer.EligibleForClick = true;
    pointer.Dragging = false;
    // The nearest node with a select handler takes the selection; if there is none, selectable is
    // null and the press clears the selection.
    Node* selectable = FindHandler<ISelectHandler>(hit);
    if (selectable != state.selected.Get()) EventSystem::SetSelectedGameObject(selectable);
    Node* pressed = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(pressed, [&](auto& handler) { handler.OnPointerDown(pointer); });
    // Without a down handler the nearest click handler is remembered instead, so an element that
    // handles only clicks can still get one in Release.
    pointer.PointerPress = pressed ? pressed : FindHandler<IPointerClickHandler>(hit);
    pointer.PointerDrag = FindHandler<IDragHandler>(hit);
}

void Drag(EventState& state) {
    PointerEventData& pointer = state.pointer;
    Node* dragged = pointer.PointerDrag.Get();
    if (!dragged) return;
    if (!pointer.Dragging) {
        Vector2 moved = pointer.Position - pointer.PressPosition;
        // With a threshold of 10, a move of (6, 8) has length 10 and starts the drag; anything
        // shorter returns and leaves the click possible.
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < state.dragThreshold) return;
        pointer.Dragging = true;
        pointer.EligibleForClick = false;
        Execute<IBeginDragHandler>(dragged, [&](auto& handler) { handler.OnBeginDrag(pointer); });
        // The drag takes the gesture over: the pressed element, if another, is released now.
        if (Node* pressed = pointer.PointerPress.Get(); pressed && pressed != dragged) {
            Execute<IPointerUpHandler>(pressed, [&](auto& handler) { handler.OnPointerUp(pointer); });
            // Cleared so that Release doesn't send a second up to the same element.
            pointer.PointerPress = nullptr;
        }
    }
    // The handle is read again because a begin-drag or up handler may have destroyed the node. A
    // pointer held still sends no drag event.
    if (pointer.Delta.x != 0 || pointer.Delta.y != 0)
        Execute<IDragHandler>(pointer.PointerDrag.Get(), [&](auto& handler) { handler.OnDrag(pointer); });
}

void Release(EventState& state, Node* hit) {
    PointerEventData& pointer = state.pointer;
    Node* pressed = pointer.PointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](auto& handler) { handler.OnPointerUp(pointer); });
    // The nearest click handler above the release point must be the very node Press remembered;
    // releasing on another child of that node still counts.
    if (pressed && pointer.EligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](auto& handler) { handler.OnPointerClick(pointer); });
    if (pointer.Dragging)
        Execute<IEndDragHandler>(pointer.PointerDrag.Get(),
                                 [&](auto& handler) { handler.OnEndDrag(pointer); });
    // Cleared only after the handlers have run, as they are passed this same pointer data.
    pointer.PointerPress = nullptr;
    pointer.PointerDrag = nullptr;
    pointer.Dragging = false;
    pointer.EligibleForClick = false;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() {
    return State().overUi;
}

Node* EventSystem::Raycast(Vector2 screen) {
    static std::vector<Node*> hits;
    Hits(screen, true, hits);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Node*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Node*> hits;
    Hits(screen, false, hits);
    return hits;
}

std::optional<Vector2> EventSystem::ClickablePoint(Node* element) {
    auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas || !element->ActiveInHierarchy()) return std::nullopt;
    // Brings the layout up to date first, so the corners read below are current.
    Canvas::ForceUpdateCanvases();
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre wherever the pivot
    // lies.
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), centre);
    Node* hit = Raycast(screen);
    if (!hit || !IsSelfOrDescendant(hit, element)) return std::nullopt;
    return screen;
}

Node* EventSystem::CurrentSelectedGameObject() {
    return State().selected.Get();
}

void EventSystem::SetSelectedGameObject(Node* selected) {
    EventState& state = State();
    // A handler that changes the selection again while it is being changed is ignored.
    if (state.selecting || selected == state.selected.Get()) return;
    state.selecting = true;
    // Both callbacks carry the new selection in data, but CurrentSelectedGameObject still returns
    // the old one during deselect and the new one during select.
    BaseEventData data;
    data.SelectedObject = selected;
    Execute<IDeselectHandler>(state.selected.Get(), [&](auto& handler) { handler.OnDeselect(data); });
    state.selected = selected;
    Execute<ISelectHandler>(selected, [&](auto& handler) { handler.OnSelect(data); });
    state.selecting = false;
}

void EventSystem::Submit() {
    BaseEventData data;
    data.SelectedObject = State().selected;
    Execute<ISubmitHandler>(State().selected.Get(), [&](auto& handler) { handler.OnSubmit(data); });
}

float EventSystem::DragThreshold() {
    return State().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    // Negative values become 0, with which the first Drag call after a press starts the drag even
    // if the pointer hasn't moved.
    State().dragThreshold = std::max(0.0f, pixels);
}

const PointerEventData& EventSystem::Pointer() {
    return State().pointer;
}

void EventSystem::Reset() {
    // Replaces the state without sending exit, up or deselect events.
    State() = EventState{};
}

void EventSystem::Process() {
    EventState& state = State();
    // Must come before the raycast, which tests against the laid-out rectangles.
    Canvas::ForceUpdateCanvases();
    PointerEventData& pointer = state.pointer;
    Vector3 mouse = Input::MousePosition();
    pointer.Position = Vector2(mouse.x, mouse.y);
    pointer.Delta = Input::MouseDelta();
    Node* hit = Raycast(pointer.Position);
    pointer.PointerCurrentRaycast = hit;
    state.overUi = hit != nullptr;
    // Press goes first so that Drag measures from the new PressPosition, and Release last because
    // it clears the press and drag fields.
    if (Input::GetMouseButtonDown(0)) Press(state, hit);
    HandleEnterExit(state, hit);
    if (Input::GetMouseButton(0)) Drag(state);
    if (Input::GetMouseButtonUp(0)) Release(state, hit);
}

void EventSystem::EnsureRegistered() {
    // The static initializer registers the system on the first call only; later calls do nothing.
    static const int id = Engine::AddSystem(
        FramePhase::Input, [] { EventSystem::Process(); }, EngineSystems::UiEvents);
    (void)id;
}

}  // namespace platform
