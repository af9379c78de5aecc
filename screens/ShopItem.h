#pragma once
// A cell of the shop's list: the item's icon and, unless it is owned, its price in coins or its video
// badge. Its preview button tries the item on the shop's models; its buy button pays and wears it.
// SkinItem and PetItem say which table, owned set and video they use.
#include "ads/AdsManager.h"
#include "core/ui/IBaseItem.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Image;
class Text;
}  // namespace platform
class ShopView;

class ShopItem : public platform::Component, public IBaseItem {
public:
    /// The shop that made the cell.
    ShopView* Owner = nullptr;
    /// The item's id, -1 before the first refresh.
    int Id = -1;
    /// A video request of this cell is in flight.
    bool IsClick = false;

    void Awake() override;
    /// args: [item id].
    void SetData(const WindowArgs& args) override;
    void Refresh(const WindowArgs& args) override;
    void Hide() override;
    /// The preview frame is shown exactly when the cell holds chosenId.
    void RefreshChooseFrame(int chosenId);

    void OnPreview();
    void OnBuy();

protected:
    /// The row's values; false when the item has no row.
    struct Row {
        int GetWay = 0;
        int Price = 0;
        std::string Icon;
    };
    virtual std::string_view ItemName() const = 0;
    virtual bool FindRow(int id, Row& outRow) const = 0;
    virtual bool IsOwned(int id) const = 0;
    virtual bool IsWorn(int id) const = 0;
    virtual std::string_view IconFolder() const = 0;
    virtual AdsManager::ERewardVideoType VideoType() const = 0;
    virtual void Dress(int id, const std::function<void()>& done) const = 0;
    virtual void GetNew(int id, const std::function<void()>& done) const = 0;
    virtual void SendPreview(int id) const = 0;
    /// Cloth cells also show and hide their buy button; pet cells leave it as authored.
    virtual bool HasBuyButton() const = 0;

private:
    /// Wears an owned item and shows it on the models.
    void WearOwned();

    platform::Node* buttonNode_ = nullptr;
    platform::Node* video_ = nullptr;
    platform::Node* coin_ = nullptr;
    platform::Node* canBuy_ = nullptr;
    platform::Text* tip_ = nullptr;
    platform::Node* buyBtn_ = nullptr;
    platform::Node* chooseFrame_ = nullptr;
    platform::Image* content_ = nullptr;
};
