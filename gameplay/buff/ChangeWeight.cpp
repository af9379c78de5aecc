/*
 * Applies a repeated weight change to one character and switches its animation and effects to
 * match while the buff runs. OnStart turns the visuals on, each tick changes the weight, and OnEnd
 * takes the visuals back; special levels use other props and skip the love index, emoji and audio.
 */
#include "gameplay/buff/ChangeWeight.h"

#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "gameplay/character/CharacterBaseController.h"
#include "gameplay/character/EffectSpawner.h"

ChangeWeight::ChangeWeight(CharacterBaseController& owner, float duration, float interval, float changeNumber)
    : BuffBase(owner, duration, interval, changeNumber) {
    // A change of exactly 0 counts as LostWeight.
    BuffType = changeNumber > 0 ? ::BuffType::GainWeight : ::BuffType::LostWeight;
    if (owner.IsPlayer()) CommonHelper::Vibrate(IsGain() ? 2 : 3);
}

void ChangeWeight::OnStart() {
    // Sets IsLoop; without it a negative duration would run out on the first update.
    BuffBase::OnStart();
    if (GameLogic::IsSpecialLevel) {
        Owner->SetTrigger(IsGain() ? "ToJumpRope" : "ChangeFat");
        Owner->SetRopeVisible(IsGain());
        Owner->SetPopcornVisible(!IsGain());
        Owner->SetHandBagVisible(false);
        return;
    }
    // OnReset replays this method, so after a reset the emoji in OnEnd compares with the index at
    // the reset, not at the first start.
    StartLoveIndex = Owner->GetCurrentLoveIndex();
    Owner->SetTrigger(IsGain() ? "ToLoveBuff" : "ToHateBuff");
    Owner->SetHateEffectVisible(!IsGain());
    Owner->SetLoveEffectVisible(IsGain());
    if (Owner->IsPlayer()) CommonHelper::PlayAudio(IsGain() ? "car" : "bike");
}

void ChangeWeight::OnTick() { Owner->ChangeWeight(ChangeNumber); }

void ChangeWeight::OnEnd(bool isChangeLevel) {
    if (GameLogic::IsSpecialLevel) {
        Owner->SetRopeVisible(false);
        Owner->SetPopcornVisible(false);
        Owner->SetHandBagVisible(true);
        Owner->SetTrigger("RestoreWalk");
        return;
    }
    Owner->SetLoveEffectVisible(false);
    Owner->SetHateEffectVisible(false);
    const int index = Owner->GetCurrentLoveIndex();
    if (index != StartLoveIndex) EffectSpawner::Emoji(*Owner, index > StartLoveIndex);
    if (Owner->IsPlayer()) {
        CommonHelper::StopAudio("bike");
        CommonHelper::StopAudio("car");
    }
    // Skipped when the heaven/hell switch ended the buff.
    if (!isChangeLevel) Owner->PlayLevelAnimationByIndex(index, true);
}
