/*
 * Tests canvases, layout, hit testing and controls by building small node trees in code or from
 * layout JSON, then comparing rectangles, hits and recorded events. On the 720 by 1280 screen that
 * SetUp chooses, one canvas unit is one pixel and the canvas centre lies at (360, 640), so an
 * element at anchored (-150, 0) is tapped at (210, 640). Pointer events go in through Feed, which
 * runs a frame for each; recorder components write what reaches them to g_events. Frame or
 * Canvas::ForceUpdateCanvases brings the layout up to date.
 */
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderComponents.h"
#include "platform/res/NodeFileReader.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Shared by the recorder components of a test. SetUp empties it, and TakeEvents hands over what
// came in since the last call.
std::vector<std::string> g_events;

// Logs every UI event it receives as "name:Event".
class EventRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }
    void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(PointerEventData&) override { Log("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Log("Drag"); }
    void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }

private:
    // The node's name tells the senders apart, so nodes recorded in one test need different names.
    void Log(const char* event) { g_events.push_back(GetNode()->Name() + ":" + event); }
};

// Only clicks: pressing a child of it must still reach it.
class ClickRecorder : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { g_events.push_back(GetNode()->Name() + ":Click"); }
};

using Events = std::vector<std::string>;

class UiTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // This width equals the canvas's reference width, so the scale is 1 and expected positions
        // can be written in pixels.
        Device::SetScreenSize(720, 1280);
        g_events.clear();
    }
    void TearDown() override {
        WorldTest::TearDown();
        // The screen size is not part of the world that was just torn down, so it is set again
        // here whatever a test changed it to.
        Device::SetScreenSize(540, 960);
    }

    // A canvas with a higher sortingOrder lies in front and takes hits first.
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        Node* node = Node::Create(name);
        node->AddComponent<RectTransform>();
        auto* canvas = node->AddComponent<Canvas>();
        canvas->SortingOrder = sortingOrder;
        return canvas;
    }
    // A raycast-target image at an anchored position (canvas centre is the origin).
    static Node* MakeImage(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
        // New nodes come after their existing siblings and are drawn over them, so the order of
        // calls decides which of two overlapping images is hit.
        Node* node = Node::Create(name, parent);
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        node->AddComponent<Image>();
        return node;
    }
    // A frame of zero length: input, events and layout are handled while time stands still.
    static void Frame() { Engine::RunFrame(0); }
    // Screen points here are bottom-left pixels, as the UI counts; the window feed counts from the top.
    static void Feed(PointerEvent::Kind kind, Vector2 screen) {
        // Turns the y axis round: a point at y 840 on a screen 1280 high is fed as 440.
        Input::Feed(PointerEvent{kind, screen.x, static_cast<float>(Device::ScreenHeight()) - screen.y});
        Frame();
    }
    // The move comes first and in a frame of its own, so the pointer has entered the element
    // before the press. That is why a recorded tap on a new element begins with Enter.
    static void Tap(Vector2 screen) {
        Feed(PointerEvent::Kind::Move, screen);
        Feed(PointerEvent::Kind::Press, screen);
        Feed(PointerEvent::Kind::Release, screen);
    }
    // Leaves the log empty, so each check sees only the events since the previous one.
    static Events TakeEvents() { return std::exchange(g_events, {}); }
};

// World corners and positions have a z that these tests do not care about; only x and y are
// compared.
void ExpectNear(Vector3 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UiTest, AnchorsPivotsAndSizesFollowTheScreen) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* corner = Node::Create("Corner", canvas->GetNode());
    auto* cornerRect = corner->AddComponent<RectTransform>();
    cornerRect->SetAnchorMin(Vector2(1, 1));
    cornerRect->SetAnchorMax(Vector2(1, 1));
    cornerRect->SetPivot(Vector2(1, 1));
    cornerRect->SetSizeDelta(Vector2(100, 50));
    // Anchor and pivot are both the top right corner, so this is that corner's distance from the
    // parent's: (720 - 10, 1280 - 20) = (710, 1260).
    cornerRect->SetAnchoredPosition(Vector2(-10, -20));
    Node* panel = Node::Create("Panel", canvas->GetNode());
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->SetAnchorMin(Vector2(0, 0));
    panelRect->SetAnchorMax(Vector2(1, 1));
    // With stretched anchors the size delta is added to the parent's size. Minus 40 leaves a
    // margin of 20 on each side.
    panelRect->SetSizeDelta(Vector2(-40, -40));

    // At 1080 by 1920 the scale is 1.5: the corner sits 15 and 30 pixels in, at (1065, 1890), and
    // measures 150 by 75. At 720 by 1600 the scale stays 1 and only the height grows, so the top
    // right becomes (710, 1580).
    struct Case {
        int width, height;
        Vector2 cornerTopRight, cornerBottomLeft, panelBottomLeft, panelTopRight;
    };
    // Matching width: 720 reference units always span the screen's width.
    for (const Case& c : {Case{720, 1280, {710, 1260}, {610, 1210}, {20, 20}, {700, 1260}},
                          Case{1080, 1920, {1065, 1890}, {915, 1815}, {30, 30}, {1050, 1890}},
                          Case{720, 1600, {710, 1580}, {610, 1530}, {20, 20}, {700, 1580}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Device::SetScreenSize(c.width, c.height);
        Canvas::ForceUpdateCanvases();
        // Corner 0 is the bottom left one and corner 2 the top right one.
        auto corners = cornerRect->GetWorldCorners();
        ExpectNear(corners[2], c.cornerTopRight);
        ExpectNear(corners[0], c.cornerBottomLeft);
        auto panelCorners = panelRect->GetWorldCorners();
        ExpectNear(panelCorners[0], c.panelBottomLeft);
        ExpectNear(panelCorners[2], c.panelTopRight);
        // Anchored positions are in canvas units, so the screen's scale must not leak into them.
        EXPECT_FLOAT_EQ(cornerRect->AnchoredPosition().x, -10);
    }
}

TEST_F(UiTest, MovingTheNodeBecomesTheNewAnchoredPosition) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* image = MakeImage(canvas->GetNode(), "Image", {0, 0}, {10, 10});
    auto* rect = image->GetComponent<RectTransform>();
    // The canvas has to be placed on the screen before a world position can be turned back into an
    // anchored one.
    Frame();
    image->SetPosition(Vector3(400, 700, 0));  // world space of an overlay canvas is screen pixels
    // The anchor is the canvas centre: 400 - 360 = 40 and 700 - 640 = 60.
    EXPECT_NEAR(rect->AnchoredPosition().x, 40, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 60, 1e-3f);
}

TEST_F(UiTest, HitsGoToTheTopCanvasThenTheLastDrawnElement) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    Node* lowImage = MakeImage(low->GetNode(), "LowImage", {0, 0}, {200, 200});
    Node* highImage = MakeImage(high->GetNode(), "HighImage", {50, 0}, {100, 100});
    Node* highTop = MakeImage(high->GetNode(), "HighTop", {100, 0}, {100, 100});
    Frame();

    // Measured from the centre, LowImage spans x -100 to 100, HighImage 0 to 100 and HighTop 50 to
    // 150. So 5 meets HighImage over LowImage, 90 meets all three and -90 only LowImage.
    EXPECT_EQ(EventSystem::Raycast({360 + 5, 640}), highImage);
    EXPECT_EQ(EventSystem::Raycast({360 + 90, 640}), highTop) << "later sibling is drawn on top";
    EXPECT_EQ(EventSystem::Raycast({360 - 90, 640}), lowImage);
    EXPECT_EQ(EventSystem::Raycast({10, 10}), nullptr);
    // The list runs from front to back: the higher canvas first, and within it the later sibling
    // first.
    EXPECT_EQ(EventSystem::RaycastAll({360 + 90, 640}), (std::vector<Node*>{highTop, highImage, lowImage}));

    // No frame is run after this: the order is read at the time of the raycast, as are the flags
    // changed below.
    low->SortingOrder = 10;
    EXPECT_EQ(EventSystem::Raycast({360 + 5, 640}), lowImage);
    low->SortingOrder = 0;

    highTop->GetComponent<Image>()->RaycastTarget = false;
    EXPECT_EQ(EventSystem::Raycast({360 + 90, 640}), highImage);
    // The group sits on the canvas root, so it takes every element of that canvas out of hit
    // testing.
    high->GetNode()->AddComponent<CanvasGroup>()->BlocksRaycasts = false;
    EXPECT_EQ(EventSystem::Raycast({360 + 90, 640}), lowImage)
        << "a non-blocking group lets the pointer through";
}

// A button shrunk to nothing (waiting to pop in) covers no point, so what lies below stays tappable.
TEST_F(UiTest, AnElementScaledToNothingTakesNoHits) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* below = MakeImage(canvas->GetNode(), "Below", {0, 0}, {200, 200});
    Node* shrunk = MakeImage(canvas->GetNode(), "Shrunk", {0, 0}, {400, 400});
    // One axis at zero is enough to leave no area, so each is tried alone as well as all together.
    for (const Vector3& scale : {Vector3(0, 0, 0), Vector3(0, 1, 1), Vector3(1, 0, 1)}) {
        shrunk->SetLocalScale(scale);
        Frame();
        EXPECT_EQ(EventSystem::Raycast({360, 640}), below) << scale.x << " " << scale.y;
    }
    // At half scale the image is 200 by 200 around the centre. Being the later sibling, it hides
    // the one below again.
    shrunk->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    Frame();
    EXPECT_EQ(EventSystem::Raycast({360, 640}), shrunk);
}

TEST_F(UiTest, PointerOverUiIsTrueOverAButtonOnly) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* button = MakeImage(canvas->GetNode(), "Button", {0, 0}, {200, 100});
    button->AddComponent<Button>();
    // Moving is enough; the answer does not depend on a press. The button covers x 260 to 460 and
    // y 590 to 690.
    Feed(PointerEvent::Kind::Move, {360, 640});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Feed(PointerEvent::Kind::Move, {20, 20});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameElement) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* a = MakeImage(canvas->GetNode(), "A", {-150, 0}, {100, 100});
    Node* b = MakeImage(canvas->GetNode(), "B", {150, 0}, {100, 100});
    a->AddComponent<EventRecorder>();
    b->AddComponent<EventRecorder>();
    // The pointer travels 300 pixels from A to B while pressed, which the usual threshold of 10
    // would turn into a drag.
    EventSystem::SetDragThreshold(1000);  // no drags in this test

    Tap({210, 640});
    EXPECT_EQ(TakeEvents(), (Events{"A:Enter", "A:Down", "A:Up", "A:Click"}));

    // The pointer is already over A after the tap, so the press brings no second Enter.
    Feed(PointerEvent::Kind::Press, {210, 640});
    Feed(PointerEvent::Kind::Move, {510, 640});
    Feed(PointerEvent::Kind::Release, {510, 640});
    // Up goes to the element that was pressed, even though the release happens over B. Neither
    // gets a click.
    EXPECT_EQ(TakeEvents(), (Events{"A:Down", "A:Exit", "B:Enter", "A:Up"}));

    Feed(PointerEvent::Kind::Move, {20, 20});
    EXPECT_EQ(TakeEvents(), (Events{"B:Exit"}));
}

TEST_F(UiTest, ClicksOnAChildReachTheNearestHandlerAbove) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* button = MakeImage(canvas->GetNode(), "Button", {0, 0}, {200, 200});
    button->AddComponent<ClickRecorder>();
    // The icon is drawn over the button and is what the tap hits, but it has no handler, so the
    // click climbs to its parent.
    MakeImage(button, "Icon", {0, 0}, {50, 50});
    Tap({360, 640});
    EXPECT_EQ(TakeEvents(), (Events{"Button:Click"}));
}

TEST_F(UiTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* view = MakeImage(canvas->GetNode(), "View", {0, 0}, {400, 400});
    view->AddComponent<EventRecorder>();
    Feed(PointerEvent::Kind::Move, {360, 640});
    // Drops the Enter event, so that both lists below start with the press.
    TakeEvents();

    Feed(PointerEvent::Kind::Press, {360, 640});
    Feed(PointerEvent::Kind::Move, {365, 640});  // within 10 pixels: not a drag yet
    Feed(PointerEvent::Kind::Release, {365, 640});
    EXPECT_EQ(TakeEvents(), (Events{"View:Down", "View:Up", "View:Click"}));

    Feed(PointerEvent::Kind::Press, {360, 640});
    // 20 pixels from the press is past the threshold. BeginDrag and the first Drag come in this
    // same frame, and the next move adds the second Drag.
    Feed(PointerEvent::Kind::Move, {380, 640});
    Feed(PointerEvent::Kind::Move, {400, 640});
    Feed(PointerEvent::Kind::Release, {400, 640});
    // Up comes before EndDrag, and there is no Click although press and release are on the same
    // element.
    EXPECT_EQ(TakeEvents(),
              (Events{"View:Down", "View:BeginDrag", "View:Drag", "View:Drag", "View:Up", "View:EndDrag"}));
}

TEST_F(UiTest, CanvasGroupsFadeAndSwitchOffControls) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* panel = Node::Create("Panel", canvas->GetNode());
    panel->AddComponent<RectTransform>();
    auto* group = panel->AddComponent<CanvasGroup>();
    Node* buttonNode = MakeImage(panel, "Button", {0, 0}, {200, 100});
    auto* button = buttonNode->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.AddListener([&] { ++clicks; });

    group->Alpha = 0.5f;
    // The group's alpha multiplies the image's own: 1 * 0.5. The change shows without a frame in
    // between.
    EXPECT_FLOAT_EQ(buttonNode->GetComponent<Image>()->DrawColor().a, 0.5f);
    // A group that is not interactable keeps the button from reacting, while BlocksRaycasts
    // further down removes it from hit testing altogether.
    group->Interactable = false;
    Tap({360, 640});
    EXPECT_EQ(clicks, 0);
    group->Interactable = true;
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    group->BlocksRaycasts = false;
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    // The pointer still rests on the button's rectangle, but with the group not blocking it goes
    // through to nothing.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiTest, TogglesInAGroupKeepOneOn) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* group = canvas->GetNode()->AddComponent<ToggleGroup>();
    Node* leftNode = MakeImage(canvas->GetNode(), "Left", {-100, 0}, {100, 100});
    Node* rightNode = MakeImage(canvas->GetNode(), "Right", {100, 0}, {100, 100});
    auto* left = leftNode->AddComponent<Toggle>();
    auto* right = rightNode->AddComponent<Toggle>();
    // Left is switched on before it joins, so the group starts with exactly one toggle on.
    left->SetIsOn(true);
    left->SetGroup(group);
    right->SetGroup(group);
    std::vector<bool> changes;
    right->OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    // Right is centred at 360 + 100. Switching it on makes the group switch left off.
    Tap({460, 640});
    EXPECT_TRUE(right->IsOn());
    EXPECT_FALSE(left->IsOn());
    Tap({460, 640});
    EXPECT_TRUE(right->IsOn()) << "the last one on stays on";
    // The second tap changed nothing, so the listener must not be called again either.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(UiTest, DropdownOpensAndChoosesAnOption) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* node = MakeImage(canvas->GetNode(), "Dropdown", {0, 200}, {300, 60});
    auto* dropdown = node->AddComponent<Dropdown>();
    dropdown->Options = {{"Low", ""}, {"Mid", ""}, {"High", ""}};
    Node* captionNode = Node::Create("Label", node);
    captionNode->AddComponent<RectTransform>();
    auto* caption = captionNode->AddComponent<Text>();
    // The dropdown writes the chosen option's text into this label.
    dropdown->SetCaptionText(caption);
    std::vector<int> values;
    dropdown->OnValueChanged.AddListener([&](int value) { values.push_back(value); });

    // The box is centred 200 above the middle: 640 + 200.
    Tap({360, 840});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The open list places its items itself, so the test asks for a point where the third one can
    // be hit instead of working it out. The result is empty when no point is reachable.
    auto point = EventSystem::ClickablePoint(dropdown->Items()[2]);
    ASSERT_TRUE(point);
    Tap(*point);
    EXPECT_FALSE(dropdown->IsExpanded());
    // Listeners receive the index of the option, counted from 0.
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(caption->GetText(), "High");

    Tap({360, 840});
    Tap({20, 20});  // elsewhere: closes without a choice
    EXPECT_FALSE(dropdown->IsExpanded());
    // Closing without a choice must not report a value.
    EXPECT_EQ(values, (std::vector<int>{2}));
}

TEST_F(UiTest, GridPlacesCellsFromItsStartCorner) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* gridNode = Node::Create("Grid", canvas->GetNode());
    auto* gridRect = gridNode->AddComponent<RectTransform>();
    // Three cells of 100 with two gaps of 10 need 320, and 325 are left after the padding. A
    // fourth would need 430.
    gridRect->SetSizeDelta(Vector2(330, 400));
    auto* grid = gridNode->AddComponent<GridLayoutGroup>();
    grid->CellSize = Vector2(100, 50);
    grid->Spacing = Vector2(10, 5);
    grid->Padding.Left = 5;
    grid->Padding.Top = 8;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(MakeImage(gridNode, "Cell", {0, 0}, {1, 1})->GetComponent<RectTransform>());

    // The first cell's centre is at 5 + 50 = 55 across and 8 + 25 = 33 down. The next column is
    // 110 further and the next row 55 lower. From the upper right the first cell takes the third
    // column, at 55 + 2 * 110 = 275.
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::StartAxisKind axis;
        Vector2 first, second, fourth;
    };
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::StartAxisKind;
    // Three columns fit in 330 - 5 padding; anchored positions are cell centres from the top-left.
    for (const Case& c : {Case{C::UpperLeft, A::Horizontal, {55, -33}, {165, -33}, {55, -88}},
                          Case{C::UpperLeft, A::Vertical, {55, -33}, {55, -88}, {165, -88}},
                          Case{C::UpperRight, A::Horizontal, {275, -33}, {165, -33}, {275, -88}}}) {
        grid->StartCorner = c.corner;
        grid->StartAxis = c.axis;
        // The vertical case is held to two rows, so the second cell goes under the first and the
        // fourth ends the second column. In the flexible cases the count of 2 has no effect and
        // the width decides.
        grid->Constraint = c.axis == A::Vertical ? GridLayoutGroup::ConstraintKind::FixedRowCount
                                                 : GridLayoutGroup::ConstraintKind::Flexible;
        grid->ConstraintCount = 2;
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(cells[0]->AnchoredPosition(), c.first);
        EXPECT_EQ(cells[1]->AnchoredPosition(), c.second);
        EXPECT_EQ(cells[3]->AnchoredPosition(), c.fourth);
        // The cells were made 1 by 1: the grid sets their size as well as their place.
        EXPECT_EQ(cells[0]->GetRect().Size(), Vector2(100, 50));
    }
}

// A column's children follow each other down from the padding, Spacing apart, aligned across; a row
// that controls widths shares the room it has left by flexible size.
TEST_F(UiTest, RowsAndColumnsPlaceTheirChildren) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* columnNode = Node::Create("Column", canvas->GetNode());
    columnNode->AddComponent<RectTransform>()->SetSizeDelta(Vector2(300, 500));
    auto* column = columnNode->AddComponent<VerticalLayoutGroup>();
    // The offsets are left, right, top, bottom.
    column->Padding = RectOffset{10, 10, 20, 0};
    column->Spacing = 5;
    // Without forced expansion the children stay packed together and the leftover height is not
    // shared out among them.
    column->ChildForceExpandWidth = column->ChildForceExpandHeight = false;
    column->ChildAlignment = TextAnchor::UpperCenter;
    RectTransform* first = MakeImage(columnNode, "A", {0, 0}, {100, 40})->GetComponent<RectTransform>();
    RectTransform* second = MakeImage(columnNode, "B", {0, 0}, {60, 30})->GetComponent<RectTransform>();
    Node* hidden = MakeImage(columnNode, "Hidden", {0, 0}, {10, 1000});
    // An inactive child takes neither room nor spacing. Counted, its height of 1000 would show in
    // the positions at once.
    hidden->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // Centres from the top-left corner: x in the middle of the 280 free, y below the padding.
    EXPECT_EQ(first->AnchoredPosition(), Vector2(150, -40));
    // 20 padding + 40 for A + 5 spacing + half of B's 30 = 80.
    EXPECT_EQ(second->AnchoredPosition(), Vector2(150, -80));
    EXPECT_EQ(second->GetRect().Size(), Vector2(60, 30));
    // Reversed, B comes first.
    column->ReverseArrangement = true;
    Canvas::ForceUpdateCanvases();
    // With B at the top its centre is at 20 + 15 = 35.
    EXPECT_EQ(second->AnchoredPosition(), Vector2(150, -35));

    Node* rowNode = Node::Create("Row", canvas->GetNode());
    rowNode->AddComponent<RectTransform>()->SetSizeDelta(Vector2(400, 50));
    auto* row = rowNode->AddComponent<HorizontalLayoutGroup>();
    // Controlling the size means that the row sets it from the layout elements, so the images' own
    // 1 by 1 does not count.
    row->ChildControlWidth = row->ChildControlHeight = true;
    row->ChildForceExpandWidth = false;
    row->Spacing = 10;
    Node* fixed = MakeImage(rowNode, "Fixed", {0, 0}, {1, 1});
    fixed->AddComponent<LayoutElement>()->PreferredWidth = 90;
    Node* stretched = MakeImage(rowNode, "Stretched", {0, 0}, {1, 1});
    auto* element = stretched->AddComponent<LayoutElement>();
    // Preferred sizes and spacing take 90 + 100 + 10 = 200. The other 200 go to the only child
    // with a flexible width, which ends at 100 + 200 = 300.
    element->PreferredWidth = 100;
    element->FlexibleWidth = 1;
    Node* ignored = MakeImage(rowNode, "Ignored", {7, 7}, {5, 5});
    // Left out of the layout, this child keeps the position it was given and costs no spacing.
    ignored->AddComponent<LayoutElement>()->IgnoreLayout = true;
    Canvas::ForceUpdateCanvases();
    // 400 - 90 - 10 spacing = 300 for the flexible child; heights fill the row (force-expand height).
    EXPECT_EQ(fixed->GetComponent<RectTransform>()->GetRect().Size(), Vector2(90, 50));
    EXPECT_EQ(stretched->GetComponent<RectTransform>()->GetRect().Size(), Vector2(300, 50));
    // 90 + 10 spacing + half of 300 = 250 across, and half the row's height down.
    EXPECT_EQ(stretched->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(250, -25));
    EXPECT_EQ(ignored->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(7, 7));
}

// A scroll view's content sized by a fitter grows with its cells: a column by the sum of its cells,
// a grid by the rows its width leaves; a label's box by its text.
TEST_F(UiTest, ContentSizeFitterGrowsWithTheContent) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* listNode = Node::Create("List", canvas->GetNode());
    auto* listRect = listNode->AddComponent<RectTransform>();
    // The height of 10 is only a starting value that the fitter has to replace; the width stays as
    // given.
    listRect->SetSizeDelta(Vector2(200, 10));
    auto* list = listNode->AddComponent<VerticalLayoutGroup>();
    list->Padding = RectOffset{0, 0, 4, 6};
    list->Spacing = 2;
    listNode->AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        MakeImage(listNode, "Cell", {0, 0}, {200, 50});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(listRect->GetRect().Height, 4 + 3 * 50 + 2 * 2 + 6);
    // One cell more adds its 50 and one more gap of 2.
    MakeImage(listNode, "Cell", {0, 0}, {200, 50});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(listRect->GetRect().Height, 4 + 4 * 50 + 3 * 2 + 6);

    Node* gridNode = Node::Create("Grid", canvas->GetNode());
    auto* gridRect = gridNode->AddComponent<RectTransform>();
    // The width is fixed and decides the columns: 3 * 100 + 2 * 10 = 320 fits into 330, so seven
    // cells need three rows.
    gridRect->SetSizeDelta(Vector2(330, 10));
    auto* grid = gridNode->AddComponent<GridLayoutGroup>();
    grid->CellSize = Vector2(100, 50);
    grid->Spacing = Vector2(10, 5);
    gridNode->AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i)
        MakeImage(gridNode, "Cell", {0, 0}, {1, 1});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(gridRect->GetRect().Height, 3 * 50 + 2 * 5);  // three columns fit: three rows

    Node* labelNode = Node::Create("Label", canvas->GetNode());
    auto* labelRect = labelNode->AddComponent<RectTransform>();
    auto* label = labelNode->AddComponent<Text>();
    label->SetText("Wide enough");
    label->FontSize = 20;
    // There is no layout group here; the fitter takes the preferred width from the text itself.
    labelNode->AddComponent<ContentSizeFitter>()->HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(labelRect->GetRect().Width, label->PreferredWidth());
    EXPECT_GT(labelRect->GetRect().Width, 0);
}

// Cells of a scroll view outside its masked viewport are not hit; the viewport's own image still is,
// and masks nest.
TEST_F(UiTest, MasksClipHitsToTheirRectangle) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* viewport = MakeImage(canvas->GetNode(), "Viewport", {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    Node* inside = MakeImage(viewport, "Inside", {0, 50}, {100, 50});
    // Measured from the centre it covers y 125 to 175, wholly above the viewport's edge at 100.
    Node* outside = MakeImage(viewport, "Outside", {0, 150}, {100, 50});
    // Covers y -130 to -70, so the viewport's lower edge at -100 cuts through it.
    Node* straddling = MakeImage(viewport, "Straddling", {0, -100}, {100, 60});
    Node* inner = MakeImage(straddling, "Inner", {0, 0}, {100, 60});
    // Hiding the mask's own image must not stop it from clipping.
    inner->AddComponent<Mask>()->ShowMaskGraphic = false;
    // Much larger than its mask, so without clipping it would take every hit tried near the lower
    // edge below.
    Node* deep = MakeImage(inner, "Deep", {0, 0}, {300, 300});
    Canvas::ForceUpdateCanvases();
    Vector2 centre(360, 640);
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(0, 50)), inside);
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(0, 150)), nullptr);
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(0, -90)), deep);       // inside both masks
    // This point is inside Inner's rectangle, which reaches down to -130, but below the viewport's
    // at -100.
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(0, -115)), nullptr);   // past the viewport
    // Inner ends 50 to the side, so at 80 Deep is cut off and the viewport behind takes the hit.
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(80, -90)), viewport);  // past the inner mask
    // An element clipped away completely has no point that could be tapped.
    EXPECT_FALSE(EventSystem::ClickablePoint(outside));
    // Switching the mask off frees the cell above at once, with no new layout.
    viewport->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(0, 150)), outside);
}

// Layout and hits look a node's UI components up once and keep them: what is added or removed later
// must still count from the next frame on.
TEST_F(UiTest, ComponentsAddedOrRemovedLaterCountForHitsAndLayout) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* panel = MakeImage(canvas->GetNode(), "Panel", {0, 0}, {200, 200});
    Node* child = MakeImage(panel, "Child", {0, 150}, {100, 50});
    // This frame lets the components be looked up and kept, which is what the later changes have
    // to overcome.
    Frame();
    Vector2 centre(360, 640);
    // The child covers y 125 to 175, outside the panel's 100, and can be hit as long as nothing
    // clips it.
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(0, 150)), child);

    panel->AddComponent<RectMask2D>();
    Frame();
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2(0, 150)), nullptr) << "a mask added later clips";

    // Removes the component and leaves the node, so a kept reference to the image would now point
    // to a destroyed object.
    SceneManager::DestroyImmediate(panel->GetComponent<Image>());
    Frame();
    EXPECT_EQ(EventSystem::Raycast(centre), nullptr) << "a removed graphic takes no hits";

    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->ChildForceExpandWidth = column->ChildForceExpandHeight = false;
    column->ChildAlignment = TextAnchor::UpperCenter;
    Frame();
    // The child keeps its 100 by 50. In the middle of 200 its centre is at x 100, half its height
    // below the top.
    EXPECT_EQ(child->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(100, -25))
        << "a group added later places the child at its top";
}

// A scroll view as a layout file writes it: a masked viewport, a column that grows with its cells.
TEST_F(UiTest, ALayoutFileBuildsAMaskedColumnThatFitsItsCells) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    // The content is anchored along the viewport's top edge with its pivot there too, so it takes
    // the full width of 300 and grows downwards.
    Json file = Json::parse(R"({"name": "Viewport", "components": [
        {"type": "RectTransform", "SizeDelta": [300, 200]}, {"type": "Image"}, {"type": "RectMask2D"}],
      "children": [{"name": "Content", "components": [
          {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [0, 0]},
          {"type": "VerticalLayoutGroup", "Padding": {"Top": 10, "Bottom": 10}, "Spacing": 5,
           "ChildAlignment": "UpperCenter", "ChildControlWidth": true, "ChildControlHeight": true,
           "ChildForceExpandWidth": true, "ChildForceExpandHeight": false, "ReverseArrangement": false},
          {"type": "ContentSizeFitter", "HorizontalFit": "Unconstrained", "VerticalFit": "PreferredSize"}],
        "children": [
          {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "LayoutElement", "PreferredHeight": 120, "MinWidth": -1, "IgnoreLayout": false}]},
          {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "LayoutElement", "PreferredHeight": 120}]},
          {"name": "Badge", "components": [{"type": "RectTransform"}, {"type": "Mask", "ShowMaskGraphic": false},
            {"type": "LayoutElement", "IgnoreLayout": true}]}]}]})");
    NodeFileReader reader("UI/Test");
    // Nodes are built and finished between these two calls, in the same order as in BuildLayout
    // below.
    SceneManager::BeginConstruction();
    Node* viewport = reader.Build(file, canvas->GetNode());
    reader.Finish();
    SceneManager::EndConstruction();
    ASSERT_TRUE(viewport);
    Canvas::ForceUpdateCanvases();
    auto* content = viewport->Find("Content")->GetComponent<RectTransform>();
    // Padding of 10 above and below, two cells of 120 and one gap of 5 make 265. Badge ignores the
    // layout and adds nothing.
    EXPECT_EQ(content->GetRect().Size(), Vector2(300, 10 + 120 + 5 + 120 + 10));
    Node* second = viewport->Find("Content/B");
    // The column controls both sizes: it stretches the cell to the full 300 and takes 120 from the
    // preferred height.
    EXPECT_EQ(second->GetComponent<RectTransform>()->GetRect().Size(), Vector2(300, 120));
    // The content hangs from the viewport's top (y 740 on screen); B spans 605..485, past the bottom (540).
    EXPECT_EQ(EventSystem::Raycast(Vector2(360, 590)), second);
    // This point is within B, which reaches down to 485, but below the viewport's edge at 540.
    EXPECT_EQ(EventSystem::Raycast(Vector2(360, 520)), nullptr);
    EXPECT_FALSE(viewport->Find("Content/Badge")->GetComponent<Mask>()->ShowMaskGraphic);
}

// Builds a layout file's node tree as the resource loader does.
Node* BuildLayout(const Json& file) {
    NodeFileReader reader("UI/Test");
    SceneManager::BeginConstruction();
    Node* root = reader.Build(file, nullptr);
    reader.Finish();
    SceneManager::EndConstruction();
    return root;
}

// A window root names its camera's node: the camera on it shows the canvas (and converts its points).
TEST_F(UiTest, ALayoutFileGivesACameraCanvasTheCameraOnTheNamedNode) {
    // The layout names Light and Camera components, so these types have to be registered before
    // the reader meets them.
    RenderComponents::Register();
    // The canvas refers to a node that only comes later in the tree, so the reference cannot be
    // resolved while the canvas is being read. The light stands before the camera on that node, so
    // taking its first component would give the wrong one.
    Json file = Json::parse(R"({"name": "UiRoot", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "RenderMode": "ScreenSpaceCamera", "PlaneDistance": 50, "WorldCamera": {"ref": "camera"}}],
      "children": [{"name": "Camera", "id": "camera", "position": [0, 0, -1000], "components": [
          {"type": "Light"}, {"type": "Camera", "Depth": 1}]}]})");
    Node* root = BuildLayout(file);
    ASSERT_TRUE(root);
    auto* canvas = root->GetComponent<Canvas>();
    Camera* camera = root->Find("Camera")->GetComponent<Camera>();
    // The canvas knows its camera as a ScreenCamera, so the pointer is converted to that base
    // before the two are compared.
    EXPECT_EQ(canvas->WorldCamera(), static_cast<const ScreenCamera*>(camera));
    EXPECT_EQ(canvas->EventCamera(), static_cast<const ScreenCamera*>(camera));
    canvas->SetWorldCamera(root->Find("Camera")->GetComponent<Light>());  // not a camera: its node's camera
    EXPECT_EQ(canvas->WorldCamera(), static_cast<const ScreenCamera*>(camera));
}

// Placing a canvas before a camera that is its own child must settle, not push both along every frame.
TEST_F(UiTest, ACameraUnderItsCanvasStaysPlaneDistanceBehindIt) {
    RenderComponents::Register();
    Json file = Json::parse(R"({"name": "UiRoot", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "RenderMode": "ScreenSpaceCamera", "PlaneDistance": 100, "WorldCamera": {"ref": "camera"}}],
      "children": [{"name": "Camera", "id": "camera", "position": [0, 0, -1000], "components": [{"type": "Camera"}]}]})");
    Node* root = BuildLayout(file);
    ASSERT_TRUE(root);
    auto* canvas = root->GetComponent<Canvas>();
    Node* camera = root->Find("Camera");
    // The camera moves along with the canvas because it is its child. A few placements are allowed
    // for settling, and the next one must change nothing.
    for (int frame = 0; frame < 3; ++frame) canvas->PlaceRoot();
    Vector3 settled = root->Position();
    canvas->PlaceRoot();
    EXPECT_EQ(root->Position(), settled);
    EXPECT_NEAR((root->Position() - camera->Position()).Magnitude(), 100.0f, 1e-3f);
    // Together with the distance of 100 this fixes the direction: the part along the camera's
    // forward axis is also 100, so the canvas lies straight ahead and not to the side.
    EXPECT_NEAR(Vector3::Dot(root->Position() - camera->Position(), camera->Forward()), 100.0f, 1e-3f);
}

TEST_F(UiTest, FillAmountIsClampedAndCutsTheRectangle) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* image = MakeImage(canvas->GetNode(), "Bar", {0, 0}, {200, 20})->GetComponent<Image>();
    image->Type = Image::ImageType::Filled;
    image->FillMethod = Image::FillMethodKind::Horizontal;
    // Values outside 0 to 1 are pulled to the nearer end when they are set.
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);
    image->SetFillAmount(0.25f);
    // The bar spans x -100 to 100, and a quarter of 200 is 50, cut from the left.
    EXPECT_EQ(image->FilledRect(), (Rect{-100, -10, 50, 20}));
    image->FillOrigin = 1;
    // With origin 1 the same 50 are taken from the right end: 100 - 50 = 50.
    EXPECT_EQ(image->FilledRect(), (Rect{50, -10, 50, 20}));
}

TEST_F(UiTest, NativeSizeComesFromTheSpriteProvider) {
    // Stands in for the sprite sizes. An empty result means that the sprite is unknown, and
    // SetNativeSize then returns false.
    Image::SetSpriteSizeProvider([](const std::string& sprite) -> std::optional<Vector2> {
        if (sprite == "UI/SkinIcon/boy_1") return Vector2(128, 64);
        return std::nullopt;
    });
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* image = MakeImage(canvas->GetNode(), "Icon", {0, 0}, {10, 10})->GetComponent<Image>();
    image->Sprite = "UI/SkinIcon/boy_1";
    EXPECT_TRUE(image->SetNativeSize());
    EXPECT_EQ(image->GetRectTransform()->GetRect().Size(), Vector2(128, 64));
    image->Sprite = "missing";
    EXPECT_FALSE(image->SetNativeSize());
    // The provider is shared by all images and outlives this test, so it is taken out again.
    Image::SetSpriteSizeProvider(nullptr);
}

TEST_F(UiTest, BestFitPicksTheLargestSizeThatFits) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* node = Node::Create("Label", canvas->GetNode());
    node->AddComponent<RectTransform>()->SetSizeDelta(Vector2(200, 60));
    auto* text = node->AddComponent<Text>();
    text->ResizeTextForBestFit = true;
    text->ResizeTextMinSize = 10;
    text->ResizeTextMaxSize = 50;
    // Default metrics: Latin 0.5 em, CJK 1 em, lines 1.15 em; 16 letters fit at 26 only on two lines.
    struct Case {
        std::string text;
        int size;
    };
    // At 26 a letter is 13 wide, so 15 fit into 200 and 16 need two lines, 2 * 1.15 * 26 = 59.8
    // high. At 27 that would be 62.1, over the 60. The colour tags take no room, so the tagged
    // text gives the same size. 400 letters do not fit even at 10 and stay at the minimum.
    for (const Case& c : {Case{"ab", 50}, Case{"关卡 12", 50}, Case{"abcdefghijklmnop", 26},
                          Case{"<color=red>abcdefghij</color>klmnop", 26}, Case{std::string(400, 'x'), 10}}) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        EXPECT_EQ(text->EffectiveFontSize(), c.size);
    }
    text->ResizeTextForBestFit = false;
    // With best fit off the plain font size counts, which was never set here and is 14.
    EXPECT_EQ(text->EffectiveFontSize(), 14);
}

TEST_F(UiTest, TextWrapsAtTheRectangleWidth) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* node = Node::Create("Label", canvas->GetNode());
    node->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100, 100));
    auto* text = node->AddComponent<Text>();
    text->FontSize = 20;  // 10 units per Latin letter: ten letters a line
    text->SetText("hello big world\nnext");
    auto lines = text->LayoutLines(20);
    // "hello big" is 90 wide, and with " world" it would be 150, over the 100. The space at the
    // break belongs to neither line, and the newline starts the third.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Runs[0].Text, "hello big");
    EXPECT_EQ(lines[1].Runs[0].Text, "world");
    EXPECT_FLOAT_EQ(lines[1].Width, 50);
    EXPECT_EQ(lines[2].Runs[0].Text, "next");
}

// A label is laid out again only when its text, a setting that shapes it or its rectangle changed.
TEST_F(UiTest, TextIsLaidOutAgainOnlyWhenItChanged) {
    // Counts how often a character is measured, as a sign that a layout took place. The counter is
    // mutable because Advance is const.
    struct CountingMetrics : FontMetrics {
        mutable int Calls = 0;
        float Advance(char32_t codepoint, int fontSize) const override {
            ++Calls;
            return FontMetrics::Advance(codepoint, fontSize);
        }
    };
    auto metrics = std::make_shared<CountingMetrics>();
    FontMetrics::SetCurrent(metrics);
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* node = Node::Create("Label", canvas->GetNode());
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vector2(100, 100));
    auto* text = node->AddComponent<Text>();
    text->FontSize = 20;
    text->SetText("hello big world");
    int size = 0;
    // Tells whether a call measured any text and how many lines it gave. The lines are fetched
    // before the pair is made, because the counter must be read after the layout.
    auto layouts = [&] {
        int before = metrics->Calls;
        std::size_t lines = text->DrawnLines(size).size();
        return std::make_pair(metrics->Calls > before, lines);
    };
    EXPECT_EQ(layouts(), std::make_pair(true, std::size_t{2}));
    EXPECT_EQ(layouts(), std::make_pair(false, std::size_t{2}));
    text->SetText("hello big world");  // the same text
    EXPECT_EQ(layouts(), std::make_pair(false, std::size_t{2}));
    text->SetText("hello");
    EXPECT_EQ(layouts(), std::make_pair(true, std::size_t{1}));
    // At 10 units a letter only three fit into 30, so the single word is broken into two lines.
    rect->SetSizeDelta(Vector2(30, 100));
    EXPECT_EQ(layouts(), std::make_pair(true, std::size_t{2}));
    // Letters are now 5 wide and "hello" needs 25, so it fits on one line again.
    text->FontSize = 10;
    EXPECT_EQ(layouts(), std::make_pair(true, std::size_t{1}));
    EXPECT_EQ(size, 10);
    // The metrics are shared by all texts, so the counting ones must not stay in place for later
    // tests.
    FontMetrics::SetCurrent(nullptr);
}

// A rectangle left alone is not laid out again, yet follows every change that reaches it: its parent's
// size, the screen's, and a move made by other code.
TEST_F(UiTest, SteadyRectanglesFollowChangesThatReachThem) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Node* panelNode = Node::Create("Panel", canvas->GetNode());
    auto* panel = panelNode->AddComponent<RectTransform>();
    panel->SetSizeDelta(Vector2(200, 100));
    Node* barNode = Node::Create("Bar", panelNode);
    auto* bar = barNode->AddComponent<RectTransform>();
    bar->SetAnchorMin(Vector2(0, 1));
    bar->SetAnchorMax(Vector2(1, 1));  // stretched along the panel's top edge
    bar->SetSizeDelta(Vector2(0, 20));
    Node* dot = MakeImage(barNode, "Dot", {0, 0}, {4, 4});
    // The dot hangs on the middle of the bar's right end, so its x is half the bar's width and
    // shows whether the bar followed the panel.
    dot->GetComponent<RectTransform>()->SetAnchorMin(Vector2(1, 0.5f));
    dot->GetComponent<RectTransform>()->SetAnchorMax(Vector2(1, 0.5f));
    // Several frames without a change bring the rectangles to the state in which they are no
    // longer laid out.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(bar->GetRect().Width, 200);
    ExpectNear(dot->LocalPosition(), Vector2(100, 0));
    panel->SetSizeDelta(Vector2(300, 100));
    Frame();
    // The bar sits on the panel's top edge, half of the height of 100 above its centre. The wider
    // panel moves the dot to 300 / 2.
    ExpectNear(barNode->LocalPosition(), Vector2(0, 50));
    ExpectNear(dot->LocalPosition(), Vector2(150, 0));
    panel->SetAnchorMin(Vector2(0, 0));
    panel->SetAnchorMax(Vector2(1, 1));
    panel->SetSizeDelta(Vector2(0, 0));
    Frame();
    // The panel now fills the canvas, whose width is 720.
    ExpectNear(dot->LocalPosition(), Vector2(360, 0));
    Device::SetScreenSize(1440, 2560);  // same canvas size at twice the scale
    Frame();
    ExpectNear(dot->LocalPosition(), Vector2(360, 0));
    Device::SetScreenSize(720, 640);  // the canvas keeps its width: half as high
    Frame();
    // Half of the canvas height of 640.
    ExpectNear(barNode->LocalPosition(), Vector2(0, 320));
    barNode->SetLocalPosition(Vector3(5, 300, 0));
    Frame();
    // The move is read back as an offset from the anchor at the top edge: 300 - 320 = -20.
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(5, -20));
}

TEST_F(UiTest, RichTextTagsBecomeRuns) {
    // Each stretch of text with the same style becomes one run, and nested tags add up on a single
    // run. The plain " and " in the middle is the third of the five.
    auto runs = RichText::Parse("Win <color=red>+5</color> and <color=#00FF0080><b>more</b></color>!");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].Text, "Win ");
    // A run outside any colour tag has no colour of its own, which is different from having a
    // default one.
    EXPECT_FALSE(runs[0].Color);
    EXPECT_EQ(runs[1].Text, "+5");
    EXPECT_EQ(*runs[1].Color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[3].Text, "more");
    EXPECT_TRUE(runs[3].Bold);
    // The last two of the eight hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(runs[3].Color->a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[4].Text, "!");

    // Not markup: shown as written.
    EXPECT_EQ(RichText::Strip("a <colour=red>b</colour> 1 < 2 </b>"), "a <colour=red>b</colour> 1 < 2 </b>");
    // A known tag that is never closed still counts as markup and is removed.
    EXPECT_EQ(RichText::Strip("<color=blue>open to the end"), "open to the end");
    // Five hex digits do not make a colour, so the result is empty.
    EXPECT_FALSE(RichText::ParseColor("#12345"));
}

}  // namespace
