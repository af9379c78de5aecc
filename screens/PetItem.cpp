/*
 * Plugs pets into the shared shop cell: the questions and actions of ShopItem are answered from
 * PetTemplate and PlayerData, and previews go out as events.
 */
#include "screens/PetItem.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/tables/PetTemplate.h"

bool PetItem::FindRow(int id, Row& outRow) const {
    const PetTemplate* row = PetTemplate::Tem(id);
    // outRow is left untouched for an unknown id, so the result has to be checked before the row
    // is used.
    if (!row) return false;
    outRow = {row->GetWay, row->Price, row->Icon};
    return true;
}

bool PetItem::IsOwned(int id) const {
    return PlayerData::CheckPetOwn(id);
}

bool PetItem::IsWorn(int id) const {
    return id == PlayerData::GetCurrentPetIndex();
}

void PetItem::Dress(int id, const std::function<void()>& done) const {
    PlayerData::DressPet(id, done);
}

void PetItem::GetNew(int id, const std::function<void()>& done) const {
    PlayerData::GetNewPet(id, done);
}

void PetItem::SendPreview(int id) const {
    EventListenerManager::SendEvent(ConstantDefine::PREVIEW_PET, id);
}
