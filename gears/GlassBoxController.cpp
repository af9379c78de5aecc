/*
 * Fills a box with loose food when the gear is shown and destroys the box's node on a hit, leaving
 * the food in the scene. FoodList links the two ways food can be hidden: a level change hides what
 * already exists, and emptied_ hides what is spawned afterwards.
 */
#include "gears/GlassBoxController.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "gears/GearEffect.h"
#include "gears/LooseFood.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

void GlassBoxController::Awake() {
    NoncentralBaseController::Awake();
    GearType = ::GearType::GlassBox;
    ObjectNode = Require(Root(), "ObjectNode");
    EventListenerManager::RegisterEventListener(this, ConstantDefine::CHANGE_LEVEL,
                                                &GlassBoxController::OnChangeLevel);
}

void GlassBoxController::OnDestroy() {
    // Pairs with the registration in Awake, so the event no longer reaches this object once it is
    // gone.
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_LEVEL);
    NoncentralBaseController::OnDestroy();
}

void GlassBoxController::ShowFunction() {
    for (const platform::Node* food : FoodPrefabList)
        if (food)
            if (platform::Node* item =
                    LooseFood::Spawn(*food, ObjectNode->Position(), LooseFood::GlassBoxFoodLayer)) {
                // Food made after the change is still created and listed, just inactive.
                if (emptied_) item->SetActive(false);
                FoodList.emplace_back(item);
            }
}

void GlassBoxController::CollisionEnterFunc(const platform::Collision&) {
    CommonHelper::PlayAudio("glass");
    // The effect is a separate clone, so it outlives the node destroyed next.
    GearEffect::Spawn(PreloadResourceData::GlassBoxBrokenEffectPrefab, GetNode()->Position());
    platform::SceneManager::Destroy(GetNode());
}

void GlassBoxController::OnChangeLevel(LevelChangeType) {
    // Boxes on the Npc side or in the middle keep their food.
    if (Stand != MarkStand::Player) return;
    emptied_ = true;
    // The flag covers later food and this loop covers existing food; handles whose item is gone
    // are skipped.
    for (const auto& food : FoodList)
        if (platform::Node* item = food.Get()) item->SetActive(false);
}
