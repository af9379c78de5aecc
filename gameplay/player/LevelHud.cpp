/*
 * Looks the window up afresh on each call, so callers must check for null.
 */
#include "gameplay/player/LevelHud.h"

#include "core/ui/BaseView.h"
#include "core/ui/UIManager.h"

LevelHud* LevelHud::Open() { return dynamic_cast<LevelHud*>(UIManager::GetWindow("GameView")); }
