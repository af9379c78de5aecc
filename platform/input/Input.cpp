/*
 * Turns queued pointer events into one per-frame state and mouse hooks. Feed only appends to the
 * queue; Process, run from the frame loop, applies what fits in this frame, and the getters read
 * the result until the next pass. The node picked at a press is remembered, so the drag and
 * release hooks go to it wherever the pointer has moved since.
 */
#include "platform/input/Input.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameCallback.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"

#include <deque>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr float AxisSensitivity = 0.1f;

// down and up describe a single pass of Process, while held and pressedNode last from the press to
// the release.
struct InputState {
    std::deque<PointerEvent> queue;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    bool held = false;
    bool down = false;
    bool up = false;
    Handle<Node> pressedNode;
    Input::PointerPicker picker;
    Input::AppliedListener applied;
};

InputState& State() {
    static InputState state;
    return state;
}

// The first use of input plugs its processing into the frame loop.
void EnsureRegistered() {
    // A function-local static is initialised once, so any number of calls adds one system.
    static const int id = Engine::AddSystem(
        FramePhase::Input, [] { Input::Process(); }, Input::InputPhaseOrder);
    (void)id;
}

Vector2 ToScreen(const PointerEvent& event) {
    // On a screen 600 pixels high, a window Y of 100 becomes 500.
    return Vector2(event.X, static_cast<float>(Device::ScreenHeight()) - event.Y);
}

template <class Hook>
void DeliverToComponents(Node* node, const char* hookName, Hook hook) {
    if (!node || node->IsPendingDestroy() || !node->ActiveInHierarchy()) return;
    // Hooks may add or destroy components; walk handles taken beforehand.
    std::vector<Handle<Component>> targets;
    for (const auto& component : node->Components())
        targets.emplace_back(component.get());
    // Checked again right before each call, because an earlier hook may have destroyed or disabled
    // a later target. A component added by a hook is not in the list and gets no call this time.
    for (const auto& target : targets)
        if (target.IsUsable() && target->IsActiveAndEnabled())
            GameCallback::Run(target.Get(), hookName, [&] { hook(*target); });
}

}  // namespace

void Input::Install() {
    EnsureRegistered();
}

void Input::Feed(const PointerEvent& event) {
    EnsureRegistered();
    State().queue.push_back(event);
}

bool Input::GetMouseButtonDown(int button) {
    EnsureRegistered();
    return button == 0 && State().down;
}

bool Input::GetMouseButtonUp(int button) {
    EnsureRegistered();
    return button == 0 && State().up;
}

bool Input::GetMouseButton(int button) {
    EnsureRegistered();
    return button == 0 && State().held;
}

Vector3 Input::MousePosition() {
    EnsureRegistered();
    return Vector3(State().position.x, State().position.y, 0);
}

Vector2 Input::MouseDelta() {
    EnsureRegistered();
    return State().delta;
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse X") return MouseDelta().x * AxisSensitivity;
    if (axisName == "Mouse Y") return MouseDelta().y * AxisSensitivity;
    return 0;
}

int Input::TouchCount() {
    return GetMouseButton(0) ? 1 : 0;
}

void Input::SetPointerPicker(PointerPicker picker) {
    EnsureRegistered();
    State().picker = std::move(picker);
}

void Input::SetAppliedListener(AppliedListener listener) {
    EnsureRegistered();
    State().applied = std::move(listener);
}

void Input::Reset() {
    // The picker and the listener are moved out first, since assigning a fresh state would drop
    // them.
    InputState& state = State();
    PointerPicker picker = std::move(state.picker);
    AppliedListener applied = std::move(state.applied);
    state = InputState{};
    state.picker = std::move(picker);
    state.applied = std::move(applied);
}

void Input::Process() {
    InputState& state = State();
    state.down = state.up = false;
    // Taken before the queue is applied, so the delta spans all of this frame's events: x going
    // 10, 14, 20 gives 10.
    Vector2 start = state.position;
    while (!state.queue.empty()) {
        const PointerEvent& event = state.queue.front();
        // down and up are never both set in one pass. With press, release, press queued, the first
        // frame applies the press, the second the release and the third the last press.
        if (event.Type == PointerEvent::Kind::Press && !state.held) {
            if (state.up) break;  // released this frame: the new press belongs to the next one
            state.held = state.down = true;
        } else if (event.Type == PointerEvent::Kind::Release && state.held) {
            if (state.down) break;  // pressed this frame: keep the release for the next one
            state.held = false;
            state.up = true;
        }
        // A press while held, or a release while not held, changes no flag but still moves the
        // pointer.
        state.position = ToScreen(event);
        // event refers to the front of the queue, so it is popped only after the listener has seen
        // it.
        if (state.applied) state.applied(event);
        state.queue.pop_front();
    }
    state.delta = state.position - start;

    if (state.down) {
        state.pressedNode = state.picker ? state.picker(state.position) : nullptr;
        DeliverToComponents(state.pressedNode.Get(), "OnMouseDown",
                            [](Component& component) { component.OnMouseDown(); });
    } else if (state.held) {
        // Runs on every later frame of the hold, even without motion; the press frame gets
        // OnMouseDown instead.
        DeliverToComponents(state.pressedNode.Get(), "OnMouseDrag",
                            [](Component& component) { component.OnMouseDrag(); });
    }
    if (state.up) {
        // The node is forgotten before its hooks run.
        Handle<Node> pressed = std::exchange(state.pressedNode, nullptr);
        DeliverToComponents(pressed.Get(), "OnMouseUp", [](Component& component) { component.OnMouseUp(); });
    }
}

}  // namespace platform
