/*
 * Sets the buff type of a love pickup once from the sign of its number, and listens for the level
 * switch for as long as it exists.
 */
#include "gameplay/pickup/GraduallyChangeWeight.h"

#include "core/define/ConstantDefine.h"
#include "core/define/LevelChangeType.h"
#include "core/event/EventListenerManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

void GraduallyChangeWeight::Awake() {
    ItemBaseController::Awake();
    // A value of 0 counts as loss.
    BuffType = ChangeWeightNumber > 0 ? ::BuffType::GainWeight : ::BuffType::LostWeight;
    EventListenerManager::RegisterEventListener<LevelChangeType>(
        this, ConstantDefine::CHANGE_LEVEL, [this](LevelChangeType) {
            if (GetNode()->Name() == "SpecialCar") platform::SceneManager::Destroy(GetNode());
        });
}

void GraduallyChangeWeight::OnDestroy() {
    // The listener captures this, so it must go before the object does.
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_LEVEL);
    ItemBaseController::OnDestroy();
}
