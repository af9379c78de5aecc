#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "gameplay/GameplayComponents.h"
#include "gears/GearComponents.h"

void GameComponents::Register() {
    CoreComponents::Register();
    GameplayComponents::Register();
    GearComponents::Register();
}
