#pragma once
// The wardrobe: tabs of girl clothes, boy clothes and pets listed as cells beside the preview models.
// Cells preview, buy with coins or unlock with a video; an item owned is worn at once. A red point on a
// tab tells that something in it is affordable now.
#include "core/ui/BaseView.h"

#include <string_view>
#include <vector>

class ShopItem;
class SkinItem;
class PetItem;

class ShopView : public BaseView {
public:
    static constexpr std::string_view ViewName = "ShopView";
    enum class GenderType { Boy = 1, Girl = 2, Pet = 3 };

    std::vector<int> CurrentBoyClothList;
    std::vector<int> CurrentGirlClothList;
    GenderType CurrentGenderType = GenderType::Girl;
    std::vector<SkinItem*> SkinList;
    std::vector<PetItem*> PetList;
    /// The item last previewed without being owned; kept between visits.
    static inline int CurrentChooseIndex = -1;

    void Awake() override;
    void Init(const WindowArgs& args) override;
    void OnDestroy() override;

    /// Redraws the tab, its models and cells and the red points; needResort sorts the lists first.
    void Refresh(bool needResort);
    /// The preview frames of the cells of the kind of cell.
    void RefreshChooseFrames(const ShopItem& cell);

    /// Sorting weights: default clothes first, then video items by id, then the rest by id + price.
    static int GetSkinWeight(int id);
    static int GetPetWeight(int id);
    /// The shop's exchange sort, descending by weight (equal weights keep their order as the sort goes).
    static void SortByWeight(std::vector<int>& list, int (*weight)(int));

    void OnGirlSkin();
    void OnBoySkin();
    void OnPet();
    void OnClose();
    void OnPreviewPet(int index);

private:
    struct Tab {
        platform::Node* RedPoint = nullptr;
        platform::Node* Choose = nullptr;
    };
    void FindTab(Tab& tab, std::string_view path, void (ShopView::*onClick)());
    void ShowTab(const Tab& current, platform::Node* model);
    void RefreshCloth(const std::vector<int>& list);
    void RefreshPets();
    static bool DoRefreshRed(const std::vector<int>& list, platform::Node* redNode, bool isCloth);

    Tab girlTab_, boyTab_, petTab_;
    platform::Node* boyModel_ = nullptr;
    platform::Node* girlModel_ = nullptr;
    platform::Node* petModel_ = nullptr;
    platform::Node* content_ = nullptr;
};
