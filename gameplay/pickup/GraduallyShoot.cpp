/*
 * Sets its buff type on waking, then destroys its own node in Start.
 */
#include "gameplay/pickup/GraduallyShoot.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

void GraduallyShoot::Awake() {
    ItemBaseController::Awake();
    BuffType = ::BuffType::GraduallyShoot;
}

void GraduallyShoot::Start() { platform::SceneManager::Destroy(GetNode()); }
