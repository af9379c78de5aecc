/*
 * Shows one shop item in a list cell and carries out its two clicks. Refresh reads the item's row
 * through FindRow and switches the nodes found in Awake between the owned, video and coin looks. A
 * preview click on an unowned item sends a preview and moves the frame, while a buy click takes a
 * video or coins, after which GetNew, the preview and a refresh of the whole shop follow in that
 * order. An owned item is worn by either button. Callbacks that may come late hold a handle to the
 * cell and stop when it is gone.
 */
#include "screens/ShopItem.h"

#include "ads/RewardAdsManager.h"
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventHandle.h"
#include "core/event/EventListenerManager.h"
#include "core/ui/MessageBox.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ShopView.h"
#include "screens/ViewArgs.h"
#include "screens/ViewNodes.h"

#include <string>

using platform::Node;

void ShopItem::Awake() {
    Node* node = GetNode();
    buttonNode_ = ViewNodes::Find(node, "ButtonNode", ItemName());
    video_ = ViewNodes::Find(buttonNode_, "Video", ItemName());
    coin_ = ViewNodes::Find(buttonNode_, "Coin", ItemName());
    canBuy_ = ViewNodes::Find(coin_, "CanBuy", ItemName());
    tip_ = ViewNodes::Get<platform::Text>(coin_, "Tip", ItemName());
    buyBtn_ = ViewNodes::Find(node, "BuyBtn", ItemName());
    chooseFrame_ = ViewNodes::Find(node, "ChooseFrame", ItemName());
    content_ = ViewNodes::Get<platform::Image>(node, "Content", ItemName());
    if (Node* preview = ViewNodes::Find(node, "PreviewBtn", ItemName()))
        EventHandle::RegistEvent<EventHandle::Click>(preview, [this](Node*) { OnPreview(); });
    if (buyBtn_) EventHandle::RegistEvent<EventHandle::Click>(buyBtn_, [this](Node*) { OnBuy(); });
}

void ShopItem::SetData(const WindowArgs& args) {
    Refresh(args);
}

void ShopItem::Refresh(const WindowArgs& args) {
    GetNode()->SetActive(true);
    Id = ViewArgs::Get<int>(args, 0, -1, ItemName());
    // When no row is found these defaults stay: way 0 matches neither branch below, so both badges
    // keep their state, and the tip reads 0.
    Row row;
    const bool known = FindRow(Id, row);
    // The video and coin nodes lie inside buttonNode_, so hiding that one node is enough for the
    // owned look.
    if (IsOwned(Id)) {
        ViewNodes::SetActive(buttonNode_, false);
        if (HasBuyButton()) ViewNodes::SetActive(buyBtn_, false);
        ViewNodes::SetActive(chooseFrame_, IsWorn(Id));
    } else {
        ViewNodes::SetActive(buttonNode_, true);
        if (HasBuyButton()) ViewNodes::SetActive(buyBtn_, true);
        ViewNodes::SetActive(chooseFrame_, false);
        if (row.GetWay == 2) {
            ViewNodes::SetActive(video_, true);
            ViewNodes::SetActive(coin_, false);
        } else if (row.GetWay == 1) {
            ViewNodes::SetActive(video_, false);
            ViewNodes::SetActive(coin_, true);
            // Having exactly the price is enough: 300 coins show this node for a price of 300, in
            // line with the check in OnBuy.
            ViewNodes::SetActive(canBuy_, PlayerData::CoinCount() >= row.Price);
        }
    }
    ViewNodes::SetText(tip_, std::to_string(row.Price));
    if (content_ && known) {
        content_->Sprite = std::string(IconFolder()) + row.Icon;
        content_->SetNativeSize();
    }
}

void ShopItem::Hide() {
    GetNode()->SetActive(false);
}

void ShopItem::RefreshChooseFrame(int chosenId) {
    ViewNodes::SetActive(chooseFrame_, Id == chosenId);
}

// The preview and the shop refresh wait for the callback of Dress, so IsWorn is asked again only
// after the change.
void ShopItem::WearOwned() {
    platform::Handle<ShopItem> cell = this;
    Dress(Id, [cell] {
        ShopItem* item = cell.Get();
        if (!item) return;
        item->SendPreview(item->Id);
        if (item->Owner) item->Owner->Refresh(false);
    });
}

void ShopItem::OnPreview() {
    if (IsOwned(Id)) {
        WearOwned();
        return;
    }
    // The index is shared by the cells, so it has to be set before the frames are redrawn from it.
    ShopView::CurrentChooseIndex = Id;
    SendPreview(Id);
    if (Owner) Owner->RefreshChooseFrames(*this);
}

void ShopItem::OnBuy() {
    if (IsOwned(Id)) {
        WearOwned();
        return;
    }
    Row row;
    // Without a row there is no price to charge, so nothing is handed out.
    if (!FindRow(Id, row)) return;
    platform::Handle<ShopItem> cell = this;
    // Owning an item wears it; the models and the list follow.
    auto own = [cell] {
        ShopItem* item = cell.Get();
        if (!item) return;
        item->GetNew(item->Id, [cell] {
            ShopItem* owned = cell.Get();
            if (!owned) return;
            owned->SendPreview(owned->Id);
            if (owned->Owner) owned->Owner->Refresh(false);
        });
    };
    if (row.GetWay == 2) {
        // Stays set until one of the two callbacks clears it, so repeated taps can't start a
        // second request from this cell.
        if (IsClick) return;
        IsClick = true;
        RewardAdsManager::ShowRewardAds(
            VideoType(),
            [cell, own](bool success) {
                ShopItem* item = cell.Get();
                if (!item) return;  // the shop was closed meanwhile
                item->IsClick = false;
                if (success)
                    own();
                else
                    MessageBox::Create(Common::GetString("ui_error_3"));
            },
            [cell] {
                if (ShopItem* item = cell.Get()) item->IsClick = false;
            });
    } else if (row.GetWay == 1) {
        if (PlayerData::CoinCount() < row.Price) {
            MessageBox::Create("Have No Enough Money!");
            return;
        }
        // The event goes out after the new sum is stored, so listeners that read the count see the
        // reduced one: 500 coins and a price of 300 leave 200.
        PlayerData::SetCoinCount(PlayerData::CoinCount() - row.Price);
        EventListenerManager::SendEvent(ConstantDefine::COIN_REFRESH);
        own();
    }
}
