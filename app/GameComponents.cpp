/*
 * Forwards registration to the five layers in a fixed order, from core to screens, and keeps no
 * state itself.
 */
#include "app/GameComponents.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "gameplay/GameplayComponents.h"
#include "gears/GearComponents.h"
#include "screens/ScreenComponents.h"

void GameComponents::Register() {
    CoreComponents::Register();
    GameplayComponents::Register();
    GearComponents::Register();
    AdsComponents::Register();
    ScreenComponents::Register();
}
