/*
 * Supplies the hit sequence for gears with two settings. ToggleHit calls the virtual Toggle to
 * change the setting and then the virtual Apply to show it, so the order of these two matters; the
 * sound moves around them and the effect comes last.
 */
#include "gears/GearBaseController.h"

#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "gears/GearEffect.h"
#include "platform/scene/Node.h"

void GearBaseController::FindMarks() {
    GreenNode = Require(GetNode(), "Green");
    RedNode = Require(GetNode(), "Red");
}

void GearBaseController::ShowMarks(bool green) {
    if (auto* node = GreenNode.Get()) node->SetActive(green);
    if (auto* node = RedNode.Get()) node->SetActive(!green);
}

void GearBaseController::ToggleHit(bool soundAfterApply) {
    if (!soundAfterApply) CommonHelper::PlayAudio("hit");
    Toggle();
    Apply();
    if (soundAfterApply) CommonHelper::PlayAudio("hit");
    GearEffect::Spawn(PreloadResourceData::HitEffectPrefab, GearEffect::InFrontOf(*GetNode()));
}

void GearBaseController::Toggle() {
    // A State that is neither of the two values stays as it is.
    if (State == MarkState::Beneficial)
        State = MarkState::Harmful;
    else if (State == MarkState::Harmful)
        State = MarkState::Beneficial;
}
