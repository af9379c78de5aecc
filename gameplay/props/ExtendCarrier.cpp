#include "gameplay/props/ExtendCarrier.h"

#include "core/flow/GameLogic.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

void ExtendCarrier::Awake() { Player = platform::SceneManager::Find("Player"); }

void ExtendCarrier::Update() {
    // The run starts when the couple reaches the road's start and ends at the glass mark's contact.
    if (!GameLogic::GameToResult || !GameLogic::GameToExtend || !Player) return;
    Player->SetPosition(Player->Position() + platform::Vector3(0, 0, Speed * platform::Time::DeltaTime()));
}
