/*
 * Drives the shop window through real clicks and checks the effect in the player data and on
 * screen. The sorting test calls the weight function directly; the others open the window, let two
 * frames pass, then click a cell or tab by its node path. Buying is tried with coins and with a
 * rewarded video, and the last test covers the pet tab and the way back to the home window.
 */
#include "ScreenFixture.h"

#include "core/define/ConstantDefine.h"
#include "core/tables/ClothTemplate.h"
#include "platform/ui/Image.h"
#include "screens/PetItem.h"
#include "screens/ShopView.h"
#include "screens/SkinItem.h"
#include "screens/TapView.h"

#include <vector>

namespace screenstest {
namespace {

class ShopTest : public ScreenTest {
protected:
    // The girl cell showing cloth id.
    static std::string CellOf(ShopView& shop, int id) {
        // Cells are found by the cloth id they show, not by position, so a test keeps working when
        // the sort order changes.
        for (SkinItem* cell : shop.SkinList)
            if (cell->Id == id) return "ShopView/ScrollView/Viewport/Content/" + cell->GetNode()->Name();
        return "";
    }
};

TEST_F(ShopTest, DefaultClothesHeadTheirTabsThenVideoItemsThenTheCheapest) {
    std::vector<int> girls{8, 9, 10, 13, 14, 17, 18, 21, 22, 28};
    ShopView::SortByWeight(girls, &ShopView::GetSkinWeight);
    // 14 is the default; 9, 13, 22, 28 are video items by id; then id + price: 8 (808), 10, 18, 17, 21.
    EXPECT_EQ(girls, (std::vector<int>{14, 9, 13, 22, 28, 8, 10, 18, 17, 21}));
}

TEST_F(ShopTest, BuyingWithTheExactBalanceOwnsAndWearsItAndClearsTheRedPoint) {
    const int price = ClothTemplate::Tem(8)->Price;  // the cheapest girl cloth
    // The balance equals the price, so an affordability check that wanted more than the price
    // would fail here. With weight 808 for id 8 the price is 800, and the purchase must leave 0.
    PlayerData::SetCoinCount(price);
    EXPECT_TRUE(TapView::CanBuySomething());
    ShopView* shop = UIManager::OpenWindow<ShopView>();
    ASSERT_TRUE(shop);
    Frames(2);
    EXPECT_TRUE(Shown("ShopView/ButtonNode/GirlButton/RedPoint"));
    ASSERT_TRUE(Click(CellOf(*shop, 8) + "/BuyBtn"));
    EXPECT_EQ(PlayerData::CoinCount(), 0);
    EXPECT_TRUE(PlayerData::CheckSkinOwn(8));
    EXPECT_EQ(PlayerData::GetCurrentGirlSkinIndex(), 8);
    EXPECT_FALSE(Shown("ShopView/ButtonNode/GirlButton/RedPoint"));
    EXPECT_TRUE(Shown(CellOf(*shop, 8) + "/ChooseFrame"));
    Frames(1);
    EXPECT_EQ(Ui("ShopView/ModelNode/GirlIcon/Icon")->GetComponent<platform::Image>()->Sprite,
              "UI/SkinIcon/girl_1");
    EXPECT_TRUE(Shown("ShopView/ModelNode/GirlIcon/Icon"));
    EXPECT_FALSE(Shown("ShopView/ModelNode/BoyIcon/Icon"));
    EXPECT_FALSE(TapView::CanBuySomething());
    // Too poor for the next one (further down the list): a notice, nothing changes.
    for (SkinItem* cell : shop->SkinList)
        if (cell->Id == 10) cell->OnBuy();
    EXPECT_FALSE(PlayerData::CheckSkinOwn(10));
    EXPECT_TRUE(Ui("MessageBox"));
}

TEST_F(ShopTest, AVideoUnlocksAVideoCloth) {
    ShopView* shop = UIManager::OpenWindow<ShopView>();
    Frames(2);
    // The order matters: closing the video early must leave the cloth unowned, so the same button
    // can be clicked again for the pass that is watched to the end.
    for (bool watched : {false, true}) {
        ASSERT_TRUE(Click(CellOf(*shop, 9) + "/BuyBtn"));
        FinishVideo(watched);
        EXPECT_EQ(PlayerData::CheckSkinOwn(9), watched);
    }
    EXPECT_EQ(PlayerData::GetCurrentGirlSkinIndex(), 9);
}

TEST_F(ShopTest, ThePetTabWithoutAPetPreviewsPetOneAndClosingReturnsHome) {
    ShopView* shop = UIManager::OpenWindow<ShopView>();
    Frames(2);
    ASSERT_TRUE(Click("ShopView/ButtonNode/PetButton/Bg"));
    EXPECT_EQ(ShopView::CurrentChooseIndex, 1);
    ASSERT_FALSE(shop->PetList.empty());
    // Exactly the cell with id 1 may have its own frame switched on.
    for (auto* cell : shop->PetList)
        EXPECT_EQ(cell->GetNode()->Find("ChooseFrame")->ActiveSelf(), cell->Id == 1) << cell->Id;
    EXPECT_FALSE(Shown("ShopView/ModelNode/Girl"));
    ASSERT_TRUE(Click("ShopView/Close"));
    Frames(1);
    EXPECT_FALSE(UIManager::GetWindow<ShopView>());
    EXPECT_TRUE(UIManager::GetWindow<TapView>());
}

}  // namespace
}  // namespace screenstest
