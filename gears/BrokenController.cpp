/*
 * IsHit lets the break run once; a missing animator skips the animation but not the love change.
 */
#include "gears/BrokenController.h"

#include "gameplay/character/CharacterBaseController.h"
#include "platform/anim/Animator.h"

void BrokenController::Broken(CharacterBaseController& character) {
    if (IsHit) return;
    if (platform::Animator* animator = Ani.Get()) animator->Play("Broken");
    character.ChangeWeight(LoveAddCount);
    IsHit = true;
}
