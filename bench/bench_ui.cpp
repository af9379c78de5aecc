// The UI's per-frame costs on a 200-element screen (a level-select page: a grid of 80 level cells with
// labels, 20 buttons, header panels): finding the element under the pointer, laying out the canvas, and
// a whole event-system frame while the pointer moves.
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace platform;

Node* Element(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
    Node* node = Node::Create(name, parent);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return node;
}

// 200 elements under one canvas: a grid of 80 cells with an image and a label each, 20 buttons, and
// decorative header panels for the rest.
Canvas* BuildScreen() {
    SceneManager::Shutdown();
    EventSystem::Reset();
    Device::SetScreenSize(720, 1280);
    Node* root = Node::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    int elements = 0;
    Node* grid = Element(root, "Grid", {0, -100}, {700, 1000});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->CellSize = Vector2(80, 80);
    layout->Spacing = Vector2(8, 8);
    layout->Constraint = GridLayoutGroup::ConstraintKind::FixedColumnCount;
    layout->ConstraintCount = 8;
    ++elements;
    for (int i = 0; i < 80; ++i) {
        Node* cell = Element(grid, "Cell" + std::to_string(i), {0, 0}, {80, 80});
        cell->AddComponent<Image>();
        Node* label = Element(cell, "Label", {0, 0}, {80, 40});
        label->AddComponent<Text>()->SetText(std::to_string(i + 1));
        label->GetComponent<Text>()->RaycastTarget = false;
        elements += 2;
    }
    for (int i = 0; i < 20; ++i) {
        Node* button = Element(root, "Button" + std::to_string(i), {-320.0f + 32 * i, 560}, {30, 30});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        ++elements;
    }
    while (elements < 200) {
        Node* panel = Element(root, "Header" + std::to_string(elements), {0, 600}, {720, 80});
        panel->AddComponent<Image>()->RaycastTarget = false;
        ++elements;
    }
    Canvas::ForceUpdateCanvases();
    return canvas;
}

// The pointer over the grid's last cell (hit late in a back-to-front search), or over no element.
void BM_EventSystemRaycast(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BuildScreen();
    Node* last = SceneManager::Find("Canvas/Grid/Cell79");
    std::optional<Vector2> point = state.range(0) ? EventSystem::ClickablePoint(last) : Vector2(5, 5);
    if (!point || (state.range(0) && EventSystem::Raycast(*point) != last)) {
        state.SkipWithError("the screen is not laid out as expected");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(EventSystem::Raycast(*point));
    SceneManager::Shutdown();
}
BENCHMARK(BM_EventSystemRaycast)->ArgName("hit")->Arg(1)->Arg(0);

// Laying out the whole canvas, as each frame does; with Arg 1 the grid's size changes first, so every cell
// moves.
void BM_CanvasLayout(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BuildScreen();
    auto* grid = SceneManager::Find("Canvas/Grid")->GetComponent<RectTransform>();
    bool change = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (change) grid->SetSizeDelta(Vector2(700.0f - static_cast<float>(++frame % 2) * 100, 1000));
        Canvas::ForceUpdateCanvases();
    }
    SceneManager::Shutdown();
}
BENCHMARK(BM_CanvasLayout)->ArgName("resize")->Arg(0)->Arg(1);

// One event-system frame (layout, hit test, enter and exit) with the pointer moving across the buttons.
void BM_EventSystemFrameWithMovingPointer(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BuildScreen();
    int step = 0;
    for (auto _ : state) {
        float x = 40.0f + static_cast<float>(step++ % 20) * 32;
        Input::Feed(PointerEvent{PointerEvent::Kind::Move, x, 1280.0f - 1200});
        Input::Process();
        EventSystem::Process();
    }
    SceneManager::Shutdown();
}
BENCHMARK(BM_EventSystemFrameWithMovingPointer);

}  // namespace

BENCHMARK_MAIN();
