/*
 * Dresses one figure from a cloth id: first the saved skin of its gender, later the id of each
 * PREVIEW_SKIN event. Both go through OnChange, which uses the animator and slot nodes that Awake
 * looked up.
 */
#include "gameplay/figure/ChangeSkinController.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/tables/ClothTemplate.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"

void ChangeSkinController::Awake() {
    Ani = GetNode()->GetComponent<platform::Animator>();
    EventListenerManager::RegisterEventListener<int>(this, ConstantDefine::PREVIEW_SKIN,
                                                     [this](int id) { OnChange(id); });
    const bool boy = CurrentGenderType == GenderType::Boy;
    CurrentSkinIndex = boy ? PlayerData::GetCurrentBoySkinIndex() : PlayerData::GetCurrentGirlSkinIndex();
    // Has to come before OnChange, which would otherwise dress an empty list.
    SkinNodes = ClothSlots::Collect(*GetNode(), CurrentGenderType);
    OnChange(CurrentSkinIndex);
}

void ChangeSkinController::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::PREVIEW_SKIN);
}

void ChangeSkinController::OnChange(int index) {
    CurrentSkinIndex = index;
    const ClothTemplate* row = ClothTemplate::Tem(index);
    // The event carries ids of both genders, so a row of the other gender stops here, after
    // CurrentSkinIndex has taken the id.
    if (!row || row->Gender != static_cast<int>(CurrentGenderType)) return;
    if (Ani && Ani->GetCurrentStateName(0) != "Dress") Ani->SetTrigger("Look");
    ClothSlots::Dress(SkinNodes, row->ClothIndex);
}
