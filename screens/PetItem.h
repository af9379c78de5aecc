/*
 * Gives the shop cell its pet-specific answers, with the constant ones inline and those that need
 * a lookup in the source file.
 */
#pragma once
// A pet cell of the shop.
#include "screens/ShopItem.h"

class PetItem : public ShopItem {
protected:
    std::string_view ItemName() const override { return "PetItem"; }
    bool FindRow(int id, Row& outRow) const override;
    bool IsOwned(int id) const override;
    bool IsWorn(int id) const override;
    // The same folder that PreviewIcon puts in front of a pet's icon name, so the two have to
    // change together.
    std::string_view IconFolder() const override { return "UI/PetIcon/"; }
    AdsManager::ERewardVideoType VideoType() const override { return AdsManager::ERewardVideoType::Shop_Pet; }
    void Dress(int id, const std::function<void()>& done) const override;
    void GetNew(int id, const std::function<void()>& done) const override;
    void SendPreview(int id) const override;
    bool HasBuyButton() const override { return false; }
};
