/*
 * Runs the wardrobe as one scroll list shared by three tabs. Awake splits the clothes by gender
 * and wires the tabs, Init sorts and draws, and a tab click changes CurrentGenderType and has
 * Refresh redraw. Refresh hides the cells of the other kind, fills those of the current one, shows
 * the matching model and recomputes the red points. Clothes of both genders share SkinList, while
 * pets have PetList. Cells reach the shop through their owner pointer, and pet previews come back
 * here as an event that builds the model.
 */
#include "screens/ShopView.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventHandle.h"
#include "core/event/EventListenerManager.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/PetTemplate.h"
#include "core/ui/UIManager.h"
#include "core/ui/ViewItemRefreshHelper.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "screens/CoinView.h"
#include "screens/PetItem.h"
#include "screens/SkinItem.h"
#include "screens/TapView.h"
#include "screens/ViewNodes.h"

#include <functional>
#include <string>
#include <utility>

using platform::Node;

namespace {

// A cell from its template under the list, told who its shop is.
template <class Item>
Item* MakeCell(const PreloadResourceData::Template& prefab, Node* content, ShopView* owner) {
    // Both callers skip a null result, so a cell that can't be made is left out of the lists
    // instead of being stored.
    if (!prefab || !content) {
        platform::Log::Error("ShopView: a cell cannot be made (no template or no list)");
        return nullptr;
    }
    // The new node is already under the list when the children are counted, so the first cell in
    // an empty list is named 1.
    Node* node = platform::Resources::Instantiate(*prefab.Get(), content);
    // Cells are reused across tabs, so they are named by their place in the list.
    node->SetName(std::to_string(content->ChildCount()));
    node->SetLocalScale(platform::Vector3::One());
    auto* cell = node->GetComponent<Item>();
    if (!cell) {
        platform::Log::Error("ShopView: the cell template lacks its item component");
        return nullptr;
    }
    cell->Owner = owner;
    return cell;
}
}  // namespace

void ShopView::Awake() {
    Node* node = GetNode();
    if (Node* close = ViewNodes::Find(node, "Close", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(close, [this](Node*) { OnClose(); });
    FindTab(girlTab_, "ButtonNode/GirlButton", &ShopView::OnGirlSkin);
    FindTab(boyTab_, "ButtonNode/BoyButton", &ShopView::OnBoySkin);
    FindTab(petTab_, "ButtonNode/PetButton", &ShopView::OnPet);
    boyModel_ = ViewNodes::Find(node, "ModelNode/Boy", ViewName);
    girlModel_ = ViewNodes::Find(node, "ModelNode/Girl", ViewName);
    petModel_ = ViewNodes::Find(node, "ModelNode/Pet", ViewName);
    content_ = ViewNodes::Find(node, "ScrollView/Viewport/Content", ViewName);
    // Paired with the unregistration in OnDestroy, which must name the same object and event.
    EventListenerManager::RegisterEventListener(this, ConstantDefine::PREVIEW_PET, &ShopView::OnPreviewPet);
    // A cloth without a row, or with a gender other than 1 or 2, lands in neither list and so gets
    // no cell.
    for (int id : PreloadResourceData::ClothList) {
        const ClothTemplate* row = ClothTemplate::Tem(id);
        if (row && row->Gender == 1) CurrentBoyClothList.push_back(id);
        if (row && row->Gender == 2) CurrentGirlClothList.push_back(id);
    }
}

// The click is taken by the Bg child, not by the button node itself. The handler comes as a member
// pointer, so one helper can wire the three tabs.
void ShopView::FindTab(Tab& tab, std::string_view path, void (ShopView::*onClick)()) {
    Node* button = ViewNodes::Find(GetNode(), path, ViewName);
    tab.RedPoint = ViewNodes::Find(button, "RedPoint", ViewName);
    tab.Choose = ViewNodes::Find(button, "Choose", ViewName);
    if (Node* bg = ViewNodes::Find(button, "Bg", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(bg, [this, onClick](Node*) { (this->*onClick)(); });
}

void ShopView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    // Index 0 stands for no pet worn, in which case none is created.
    if (const int pet = PlayerData::GetCurrentPetIndex(); pet != 0)
        CommonHelper::CreatePet(pet, petModel_, true);
    // The weights don't depend on ownership, so the order made here still holds after a purchase
    // and later refreshes can pass false.
    Refresh(true);
    UIManager::OpenWindow<CoinView>();
}

void ShopView::OnDestroy() {
    // Taken off before the base class tears down, so a later pet preview isn't delivered to a
    // destroyed view.
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::PREVIEW_PET);
    BaseView::OnDestroy();
}

void ShopView::Refresh(bool needResort) {
    // The pet list is the shared one: sorting it reorders it for everyone, as the shop always has.
    std::vector<int>& pets = PreloadResourceData::PetList;
    if (needResort) {
        SortByWeight(CurrentGirlClothList, &GetSkinWeight);
        SortByWeight(CurrentBoyClothList, &GetSkinWeight);
        SortByWeight(pets, &GetPetWeight);
    }
    // Both kinds of cell hang under the same content node, so the kind not shown must be hidden.
    // Going from boy to girl hides nothing, because the two reuse the cells in SkinList.
    switch (CurrentGenderType) {
        case GenderType::Boy:
            for (PetItem* cell : PetList)
                cell->Hide();
            ShowTab(boyTab_, boyModel_);
            RefreshCloth(CurrentBoyClothList);
            break;
        case GenderType::Girl:
            for (PetItem* cell : PetList)
                cell->Hide();
            ShowTab(girlTab_, girlModel_);
            RefreshCloth(CurrentGirlClothList);
            break;
        case GenderType::Pet:
            for (SkinItem* cell : SkinList)
                cell->Hide();
            ShowTab(petTab_, petModel_);
            RefreshPets();
            break;
    }
    // Each tab is checked, not just the open one, since a coin purchase in one can put items of
    // another out of reach.
    DoRefreshRed(CurrentBoyClothList, boyTab_.RedPoint, true);
    DoRefreshRed(CurrentGirlClothList, girlTab_.RedPoint, true);
    DoRefreshRed(pets, petTab_.RedPoint, false);
}

// Tabs are told apart by address, so current must be one of the three members; a copy would leave
// every Choose mark off.
void ShopView::ShowTab(const Tab& current, Node* model) {
    for (const Tab* tab : {&girlTab_, &boyTab_, &petTab_})
        ViewNodes::SetActive(tab->Choose, tab == &current);
    for (Node* each : {boyModel_, girlModel_, petModel_})
        ViewNodes::SetActive(each, each == model);
}

// The first function makes a missing cell, the second refills one that exists, so a cell that held
// a girl cloth can be given a boy cloth's id.
void ShopView::RefreshCloth(const std::vector<int>& list) {
    ViewItemRefreshHelper::RefreshItem<SkinItem, int>(
        SkinList, list,
        [this](const int& id) {
            if (SkinItem* cell = MakeCell<SkinItem>(PreloadResourceData::SkinItemPrefab, content_, this)) {
                SkinList.push_back(cell);
                cell->SetData({id});
            }
        },
        [](SkinItem* cell, const int& id) { cell->Refresh({id}); });
}

// Works like RefreshCloth, but reads the shared pet list in the order Refresh left it.
void ShopView::RefreshPets() {
    ViewItemRefreshHelper::RefreshItem<PetItem, int>(
        PetList, PreloadResourceData::PetList,
        [this](const int& id) {
            if (PetItem* cell = MakeCell<PetItem>(PreloadResourceData::PetItemPrefab, content_, this)) {
                PetList.push_back(cell);
                cell->SetData({id});
            }
        },
        [](PetItem* cell, const int& id) { cell->Refresh({id}); });
}

// Cloth and pet ids come from separate tables, so a cloth 5 and a pet 5 could both match the
// chosen index; the type of the clicked cell picks the list to compare. A worn item's frame goes
// off too unless it is the chosen one.
void ShopView::RefreshChooseFrames(const ShopItem& cell) {
    if (dynamic_cast<const PetItem*>(&cell)) {
        for (PetItem* each : PetList)
            each->RefreshChooseFrame(CurrentChooseIndex);
    } else {
        for (SkinItem* each : SkinList)
            each->RefreshChooseFrame(CurrentChooseIndex);
    }
}

// Searches for an unowned coin item within reach and stops at the first. Video items don't count.
// With 200 coins, an item at 200 lights the point and one at 201 doesn't.
bool ShopView::DoRefreshRed(const std::vector<int>& list, Node* redNode, bool isCloth) {
    bool affordable = false;
    for (int id : list) {
        int getWay = 0, price = 0;
        bool owned = false;
        if (isCloth) {
            const ClothTemplate* row = ClothTemplate::Tem(id);
            if (!row) continue;
            getWay = row->GetWay, price = row->Price, owned = PlayerData::CheckSkinOwn(id);
        } else {
            const PetTemplate* row = PetTemplate::Tem(id);
            if (!row) continue;
            getWay = row->GetWay, price = row->Price, owned = PlayerData::CheckPetOwn(id);
        }
        if (!owned && getWay == 1 && price <= PlayerData::CoinCount()) {
            affordable = true;
            break;
        }
    }
    ViewNodes::SetActive(redNode, affordable);
    return affordable;
}

// A video cloth with id 12 weighs 0 - 12 + 10000 = 9988, a coin cloth with id 12 and price 500
// weighs 0 - 12 - 500 = -512. The bonus of 100000 keeps the default clothes in front as long as
// ids and prices stay far below it.
int ShopView::GetSkinWeight(int id) {
    const int bonus =
        id == ConstantDefine::DefaultBoySkinIndex || id == ConstantDefine::DefaultGirlSkinIndex ? 100000 : 0;
    const ClothTemplate* row = ClothTemplate::Tem(id);
    if (row && row->GetWay == 2) return bonus - id + 10000;
    return bonus - id - (row ? row->Price : 0);
}

// Follows the cloth scale without a default bonus: video pet 3 weighs 9997, coin pet 3 at price
// 300 weighs -303. A pet without a row weighs just its negative id.
int ShopView::GetPetWeight(int id) {
    const PetTemplate* row = PetTemplate::Tem(id);
    if (row && row->GetWay == 2) return 10000 - id;
    return -id - (row ? row->Price : 0);
}

// Weights -303, 9997, -50 become 9997, -303, -50 in the first pass and 9997, -50, -303 in the
// second.
void ShopView::SortByWeight(std::vector<int>& list, int (*weight)(int)) {
    // Written as i + 1 because size() - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (weight(list[i]) < weight(list[j])) std::swap(list[i], list[j]);
}

// A click on the open tab does nothing. Otherwise the event asks for the worn girl cloth, not the
// one last previewed.
void ShopView::OnGirlSkin() {
    if (CurrentGenderType == GenderType::Girl) return;
    CurrentGenderType = GenderType::Girl;
    EventListenerManager::SendEvent(ConstantDefine::PREVIEW_SKIN, PlayerData::GetCurrentGirlSkinIndex());
    Refresh(false);
}

void ShopView::OnBoySkin() {
    if (CurrentGenderType == GenderType::Boy) return;
    CurrentGenderType = GenderType::Boy;
    EventListenerManager::SendEvent(ConstantDefine::PREVIEW_SKIN, PlayerData::GetCurrentBoySkinIndex());
    Refresh(false);
}

void ShopView::OnPet() {
    if (CurrentGenderType == GenderType::Pet) return;
    CurrentGenderType = GenderType::Pet;
    if (const int pet = PlayerData::GetCurrentPetIndex(); pet != 0) {
        EventListenerManager::SendEvent(ConstantDefine::PREVIEW_PET, pet);
        Refresh(false);
        return;
    }
    // With no pet worn, pet 1 is previewed instead. Its frame is set after Refresh, because
    // Refresh turns the frame of each unowned cell off.
    Refresh(false);
    CurrentChooseIndex = 1;
    EventListenerManager::SendEvent(ConstantDefine::PREVIEW_PET, 1);
    for (PetItem* cell : PetList)
        cell->RefreshChooseFrame(CurrentChooseIndex);
}

// The coin window is separate and was opened by Init, so it has to be closed along with the shop.
void ShopView::OnClose() {
    UIManager::CloseWindow<ShopView>(true);
    UIManager::CloseWindow<CoinView>(true);
    UIManager::OpenWindow<TapView>();
}

// Reached through the event, such as the one OnPet sends; Init builds the worn pet directly.
void ShopView::OnPreviewPet(int index) {
    CommonHelper::CreatePet(index, petModel_, true);
}
