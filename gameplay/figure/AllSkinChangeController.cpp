/*
 * Collects both slot lists under its own node once in Awake, so ChangeCloth only has to switch
 * nodes already found.
 */
#include "gameplay/figure/AllSkinChangeController.h"

#include "platform/scene/Node.h"

void AllSkinChangeController::Awake() {
    BoyClothNodeList = ClothSlots::Collect(*GetNode(), GenderType::Boy);
    GirlClothNodeList = ClothSlots::Collect(*GetNode(), GenderType::Girl);
}

void AllSkinChangeController::ChangeCloth(int id) { ClothSlots::DressCloth(BoyClothNodeList, GirlClothNodeList, id); }
