/*
 * Ties the shop cell to clothes: row values come from ClothTemplate, ownership, wearing and
 * unlocking go through PlayerData, and previews leave as an event.
 */
#include "screens/SkinItem.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/tables/ClothTemplate.h"

bool SkinItem::FindRow(int id, Row& outRow) const {
    const ClothTemplate* row = ClothTemplate::Tem(id);
    if (!row) return false;
    outRow = {row->GetWay, row->Price, row->Icon};
    return true;
}

bool SkinItem::IsOwned(int id) const {
    return PlayerData::CheckSkinOwn(id);
}

// The boy's and the girl's cloth are stored separately, so an id counts as worn when it matches
// either, whichever tab is open.
bool SkinItem::IsWorn(int id) const {
    return id == PlayerData::GetCurrentBoySkinIndex() || id == PlayerData::GetCurrentGirlSkinIndex();
}

void SkinItem::Dress(int id, const std::function<void()>& done) const {
    PlayerData::DressSkin(id, done);
}

void SkinItem::GetNew(int id, const std::function<void()>& done) const {
    PlayerData::GetNewSkin(id, done);
}

void SkinItem::SendPreview(int id) const {
    EventListenerManager::SendEvent(ConstantDefine::PREVIEW_SKIN, id);
}
