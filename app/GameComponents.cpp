#include "app/GameComponents.h"

#include "core/CoreComponents.h"

void GameComponents::Register() {
    CoreComponents::Register();
}
