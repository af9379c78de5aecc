/*
 * Shows one tutorial panel at a time, with an arrow over a target in the level. Init places the
 * arrow and opens the first step from its arguments; after that each GUIDE_NEXT_STEP event goes to
 * OnNextStep, which switches the panels. Awake registers that listener and OnDestroy removes it.
 */
#include "screens/GuideView.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/helper/CommonHelper.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "screens/ViewArgs.h"
#include "screens/ViewNodes.h"

#include <string>

using platform::Node;

void GuideView::Awake() {
    Node* node = GetNode();
    stepText1_ = ViewNodes::Get<platform::Text>(node, "Step1/BG/DargToAim", ViewName);
    stepText2_ = ViewNodes::Get<platform::Text>(node, "Step2/BG/DargToAim", ViewName);
    EventListenerManager::RegisterEventListener(this, ConstantDefine::GUIDE_NEXT_STEP,
                                                &GuideView::OnNextStep);
    arrowNode_ = ViewNodes::Find(node, "ArrowNode", ViewName);
    // Panel names count from 1 and the list from 0, so entry 0 holds "Step1".
    for (std::size_t i = 0; i < stepNodeList_.size(); ++i)
        stepNodeList_[i] = ViewNodes::Find(node, "Step" + std::to_string(i + 1), ViewName);
}

void GuideView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    // The tutorial hands its target as a handle, so a target gone meanwhile reads as none.
    Node* target = ViewArgs::Get<platform::Handle<Node>>(args, 0, nullptr, ViewName).Get();
    // The arrow is placed once, one world unit above the target, and does not follow it
    // afterwards.
    if (arrowNode_ && target)
        arrowNode_->SetPosition(
            CommonHelper::WorldPosToUiPos(target->Position() + platform::Vector3{0, 1, 0}));
    OnNextStep(ViewArgs::Get<int>(args, 1, 2, ViewName));
    ViewNodes::SetText(stepText2_, std::string(AimText));
}

void GuideView::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::GUIDE_NEXT_STEP);
    BaseView::OnDestroy();
}

void GuideView::OnNextStep(int index) {
    // Step 1 leaves the arrow as it is; later steps turn it on.
    if (index > 1 && arrowNode_ && !arrowNode_->ActiveSelf()) arrowNode_->SetActive(true);
    for (std::size_t i = 0; i < stepNodeList_.size(); ++i) {
        Node* panel = stepNodeList_[i];
        if (!panel) continue;
        const int number = static_cast<int>(i) + 1;
        if (index == 2 && number == 2)
            if (Node* bg = panel->Find("BG")) bg->SetActive(true);
        // A step number without a panel hides them all.
        panel->SetActive(number == index);
    }
}
