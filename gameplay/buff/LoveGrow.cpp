/*
 * Feeds the same change number into the owner's weight on each tick, and asks for vibration 2
 * once, when constructed.
 */
#include "gameplay/buff/LoveGrow.h"

#include "core/helper/CommonHelper.h"
#include "gameplay/character/CharacterBaseController.h"

LoveGrow::LoveGrow(CharacterBaseController& owner, float duration, float interval, float changeNumber)
    : BuffBase(owner, duration, interval, changeNumber) {
    CommonHelper::Vibrate(2);
}

void LoveGrow::OnTick() { Owner->ChangeWeight(ChangeNumber); }
