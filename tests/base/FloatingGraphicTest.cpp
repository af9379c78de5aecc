/*
 * Checks where a draggable element comes to rest against the edges of its panel and how pointer
 * movement becomes movement of the element. The fixture builds canvas, panel and element, and the
 * edge callbacks append to one shared list, so a test sees both which edges were hit and in what
 * order. A snap is carried out in a later frame, so frames have to run between a release and
 * reading the position.
 */
#include "base/extensions/FloatingGraphic.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using MOSSA::MODULE::FloatingGraphic;
using platform::Node;
using platform::RectTransform;
using platform::Vector2;

namespace {

// A 400 × 800 panel on a canvas, holding the floating element anchored at the panel's centre.
class FloatingGraphicTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas_ = canvas->AddComponent<platform::Canvas>();
        Node* panel = Node::Create("Panel", canvas);
        panel->AddComponent<RectTransform>()->SetSizeDelta({400, 800});
        Node* element = Node::Create("Float", panel);
        rect_ = element->AddComponent<RectTransform>();
        rect_->SetSizeDelta({50, 50});
        // The panel reaches 200 to each side of its centre and 400 up and down, so this start lies
        // 50 from the left edge, the nearest one.
        rect_->SetAnchoredPosition({-150, 100});
        graphic_ = element->AddComponent<FloatingGraphic>();
        auto record = [this](const char* edge) {
            return [this, edge](RectTransform&) { edges_.push_back(edge); };
        };
        graphic_->OnAdhereLeft = record("left");
        graphic_->OnAdhereRight = record("right");
        graphic_->OnAdhereUp = record("up");
        graphic_->OnAdhereDown = record("down");
    }
    void EndDragAt(Vector2 position) {
        rect_->SetAnchoredPosition(position);
        platform::PointerEventData pointer;
        graphic_->OnEndDrag(pointer);
        // One frame is enough after a drag, while the first snap after creation needs two.
        Frames(1);
    }

    platform::Canvas* canvas_ = nullptr;
    RectTransform* rect_ = nullptr;
    FloatingGraphic* graphic_ = nullptr;
    std::vector<std::string> edges_;
};

}  // namespace

TEST_F(FloatingGraphicTest, SnapsOnceBeforeTheFirstFramesAndAfterEachDrag) {
    Frames(1);
    EXPECT_EQ(rect_->AnchoredPosition(), Vector2(-150, 100)) << "the snap lands one frame later";
    Frames(1);
    EXPECT_EQ(rect_->AnchoredPosition(), Vector2(-200, 100));
    EXPECT_EQ(edges_, (std::vector<std::string>{"left"}));

    graphic_->offset = {0, 0, -30, 0};  // the right line moves in to 170
    // The right line is 170 - 120 = 50 away and the bottom edge 100, so x snaps and y stays as
    // released.
    EndDragAt({120, -300});
    EXPECT_EQ(rect_->AnchoredPosition(), Vector2(170, -300));
    EndDragAt({50, -380});
    EXPECT_EQ(rect_->AnchoredPosition(), Vector2(50, -400));
    EndDragAt({-20, 390});
    EXPECT_EQ(rect_->AnchoredPosition(), Vector2(-20, 400));
    EXPECT_EQ(edges_, (std::vector<std::string>{"left", "right", "down", "up"}));
}

TEST_F(FloatingGraphicTest, DragStepsAreDividedByTheCanvasScale) {
    Frames(2);
    int potential = 0;
    graphic_->OnPotentialDrag = [&](platform::PointerEventData&) { ++potential; };
    platform::PointerEventData pointer;
    graphic_->OnPointerDown(pointer);
    EXPECT_EQ(potential, 1);
    pointer.Delta = {30, -60};
    Vector2 before = rect_->AnchoredPosition();
    graphic_->OnDrag(pointer);
    // At a scale of 2 the step (30, -60) would move the element by (15, -30).
    float scale = canvas_->ScaleFactor();
    EXPECT_NEAR(rect_->AnchoredPosition().x, before.x + 30 / scale, 1e-3f);
    EXPECT_NEAR(rect_->AnchoredPosition().y, before.y - 60 / scale, 1e-3f);
}
