/*
 * Holds the love value and derives a step index from it; ChangeWeight reacts only when that index
 * moves. Clothes arrive from Start, from CHANGE_SKIN events or from direct calls, and all pass
 * through ChangeCloth. Awake has to run first, because it collects the slot lists and sets the
 * first index.
 */
#include "gameplay/figure/FigureChangeHelper.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/PreloadResourceData.h"
#include "gameplay/character/CharacterBaseController.h"
#include "gameplay/character/EffectSpawner.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Node.h"

FigureChangeHelper::FigureChangeHelper() : CurrentFigureWeight(ConstantDefine::OriginalLove) {}

void FigureChangeHelper::Awake() {
    BoyClothNodeList = ClothSlots::Collect(*GetNode(), GenderType::Boy);
    GirlClothNodeList = ClothSlots::Collect(*GetNode(), GenderType::Girl);
    // Taken from the starting love, so the first ChangeWeight compares with the real step and not
    // with 0.
    CurrentLoveIndex = static_cast<int>(CurrentFigureWeight) / 10;
    EventListenerManager::RegisterEventListener<int>(this, ConstantDefine::CHANGE_SKIN,
                                                     [this](int id) { ChangeCloth(id, true); });
}

void FigureChangeHelper::Start() {
    if (!Owner || !Owner->IsPlayer()) return;
    // Two calls, because a cloth id dresses only the figure of its own row's gender.
    ChangeCloth(PlayerData::GetCurrentBoySkinIndex(), true);
    ChangeCloth(PlayerData::GetCurrentGirlSkinIndex(), true);
}

void FigureChangeHelper::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_SKIN);
}

void FigureChangeHelper::ChangeWeight(float changeWeight) {
    CurrentFigureWeight = platform::Mathf::Clamp(CurrentFigureWeight + changeWeight, 0.0f, ConstantDefine::MaxLove);
    const int oldIndex = CurrentLoveIndex;
    // The cast drops the fraction before the division: 39.9 gives 39 / 10 = 3, while 40 gives 4.
    const int newIndex = static_cast<int>(CurrentFigureWeight) / 10;
    // Stored before the exits below, so the index follows the love even when no emoji or walk is
    // shown.
    CurrentLoveIndex = newIndex;
    if (newIndex == oldIndex || !Owner) return;
    // A running love or hate buff shows the change itself when it ends.
    if (!Owner->CheckCanChangeBehavier()) return;
    EffectSpawner::Emoji(*Owner, newIndex > oldIndex);
    Owner->PlayLevelAnimationByIndex(newIndex, true);
}

void FigureChangeHelper::ChangeCloth(int index, bool ignoreNpc) {
    if (!Owner) return;
    if (GameLogic::CurrentLevelChangeType != LevelChangeType::Normal && Owner->IsPlayer()) return;
    // The skin event passes true, so the player's choice leaves the rival's clothes alone; the
    // rival's own random dressing passes false.
    if (ignoreNpc && !Owner->IsPlayer()) return;
    ClothSlots::DressCloth(BoyClothNodeList, GirlClothNodeList, index);
}
