/*
 * Aims the node at the player's position each frame until OVER_LOOK_AT sets IsOverLookAt, which
 * nothing here clears again. The listener captures this, so OnDestroy has to unregister it.
 */
#include "gameplay/props/SpectatorController.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

void SpectatorController::Awake() {
    Player = platform::SceneManager::Find("Player");
    EventListenerManager::RegisterEventListener<>(this, ConstantDefine::OVER_LOOK_AT, [this] { IsOverLookAt = true; });
}

void SpectatorController::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::OVER_LOOK_AT);
}

void SpectatorController::Update() {
    if (!IsOverLookAt && Player) GetNode()->LookAt(Player->Position());
}
