/*
 * Shows one of two food sets according to State. Awake collects the nodes, a hit goes to the
 * base's ToggleHit, and Apply brings marks and food in line with the state.
 */
#include "gears/GroupController.h"

#include "core/helper/PreloadResourceData.h"
#include "gears/GearEffect.h"
#include "platform/scene/Node.h"

void GroupController::Awake() {
    NoncentralBaseController::Awake();
    GearType = ::GearType::Group;
    FindMarks();
    FoodNode = Require(Root(), "FoodNode");
    BeneficialFoodNode = Require(FoodNode.Get(), "BeneficialFood");
    HarmfulFoodNode = Require(FoodNode.Get(), "HarmfulFood");
    // Found without Require because the decoration is optional; a missing child just leaves its
    // handle empty.
    if (platform::Node* root = Root()) {
        BlanketNode = root->Find("BlanketNode");
        CarpetNode = root->Find("Carpet");
    }
}

void GroupController::CollisionEnterFunc(const platform::Collision&) {
    ToggleHit(true);
}

// Reads State afresh and sets both sets outright, so applying the same state twice leaves the same
// food showing.
void GroupController::Apply() {
    bool beneficial = State == MarkState::Beneficial;
    ShowMarks(beneficial);
    platform::Node* shown = beneficial ? BeneficialFoodNode.Get() : HarmfulFoodNode.Get();
    platform::Node* hidden = beneficial ? HarmfulFoodNode.Get() : BeneficialFoodNode.Get();
    hidden->SetActive(false);
    shown->SetActive(true);
    // One puff half a unit above each direct child: three items give three puffs.
    for (int i = 0; i < shown->ChildCount(); ++i)
        GearEffect::Spawn(PreloadResourceData::EatFoodEffectPrefab,
                          shown->GetChild(i)->Position() + platform::Vector3{0, 0.5f, 0});
}
