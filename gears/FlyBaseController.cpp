/*
 * The base Awake must run first, since it resolves the root that is destroyed here.
 */
#include "gears/FlyBaseController.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

void FlyBaseController::Awake() {
    BaseController::Awake();
    GearType = ::GearType::Reward;
    PlayerNode = platform::SceneManager::Find("Player");
    platform::SceneManager::Destroy(Root());
}
