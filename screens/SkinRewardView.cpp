/*
 * Offers a suit or a pet in exchange for a rewarded video. Init reads the id and two flags, then
 * shows either the pet or the preview couple in the suit. OnSure asks for the video, and success
 * leads to Won, which stores the items, swaps the offer for the received panel and closes the
 * window after a delay. IsClick blocks a second request while one runs, and won_ blocks further
 * ones after the reward. OnNoThanks moves the stored suit pointer on and closes at once.
 */
#include "screens/SkinRewardView.h"

#include "ads/RewardAdsManager.h"
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventHandle.h"
#include "core/helper/CommonHelper.h"
#include "core/tables/SuitClothTemplate.h"
#include "core/ui/MessageBox.h"
#include "core/ui/UIManager.h"
#include "gameplay/figure/AllSkinChangeController.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Node.h"
#include "screens/SuccessView.h"
#include "screens/ViewArgs.h"
#include "screens/ViewNodes.h"

#include <charconv>
#include <string>
#include <vector>

using platform::Node;

namespace {

// A suit without a row gives an empty list, so the loops over it do nothing. Text that doesn't
// start with a number puts -1 in the list, because from_chars leaves the value alone when it
// fails.
std::vector<int> SuitClothIds(int suit) {
    std::vector<int> ids;
    const SuitClothTemplate* row = SuitClothTemplate::Tem(suit);
    if (!row) return ids;
    for (const std::string& text : CommonHelper::ConvertToStringArray(row->ClothIds)) {
        int id = -1;
        std::from_chars(text.data(), text.data() + text.size(), id);
        ids.push_back(id);
    }
    return ids;
}
}  // namespace

void SkinRewardView::Awake() {
    Node* node = GetNode();
    showNode_ = ViewNodes::Find(node, "Node/ShowNode", ViewName);
    gettenNode_ = ViewNodes::Find(node, "Node/GettenNode", ViewName);
    skinTitle_ = ViewNodes::Find(showNode_, "SkinTitle", ViewName);
    petTitle_ = ViewNodes::Find(showNode_, "PetTitle", ViewName);
    skinModel_ = ViewNodes::Find(node, "Node/ModelNode/Skin", ViewName);
    petModel_ = ViewNodes::Find(node, "Node/ModelNode/Pet", ViewName);
    if (Node* sure = ViewNodes::Find(showNode_, "Btns/SureBtn", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(sure, [this](Node*) { OnSure(); });
    if (Node* no = ViewNodes::Find(showNode_, "Btns/NoThanks", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(no, [this](Node*) { OnNoThanks(); });
}

void SkinRewardView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    CurrentId = ViewArgs::Get<int>(args, 0, -1, ViewName);
    IsTryOn = ViewArgs::Get<bool>(args, 1, false, ViewName);
    IsPet = ViewArgs::Get<bool>(args, 2, false, ViewName);
    // A missing id arrives as -1 and stops here, before a title or model is switched.
    if (CurrentId <= 0) {
        platform::Log::Error("{}{}数据出错！！！！！！！！！！！！",
                             IsPet ? "宠物ID = " : "服装套数ID = ", CurrentId);
        return;
    }
    if (IsPet) {
        ViewNodes::SetActive(petTitle_, true);
        ViewNodes::SetActive(skinTitle_, false);
        ViewNodes::SetActive(skinModel_, false);
        ViewNodes::SetActive(petModel_, true);
        CommonHelper::CreatePet(CurrentId, petModel_, true);
        return;
    }
    ViewNodes::SetActive(petModel_, false);
    ViewNodes::SetActive(skinModel_, true);
    if (auto* animator = skinModel_ ? skinModel_->GetComponentInChildren<platform::Animator>() : nullptr)
        animator->SetTrigger("To6");
    ViewNodes::SetActive(skinTitle_, true);
    ViewNodes::SetActive(petTitle_, false);
    ShowSuit();
}

// The preview couple puts on every cloth of the suit.
void SkinRewardView::ShowSuit() {
    auto* changer = skinModel_ ? skinModel_->GetComponentInChildren<AllSkinChangeController>() : nullptr;
    if (!changer) {
        platform::Log::Error("{}: the preview model has no cloth switcher", ViewName);
        return;
    }
    for (int id : SuitClothIds(CurrentId))
        changer->ChangeCloth(id);
}

void SkinRewardView::OnSure() {
    if (IsClick || won_) return;
    IsClick = true;
    using Type = AdsManager::ERewardVideoType;
    // IsPet is tested first, so a pet uses the pet placement whatever IsTryOn says.
    const Type type = IsPet     ? Type::Level_TryOn_Pet
                      : IsTryOn ? Type::Level_TryOn_Skin
                                : Type::Level_Result_Skin;
    // The window may be gone by the time the video ends, so the callbacks check a handle instead
    // of using this.
    platform::Handle<SkinRewardView> view = this;
    RewardAdsManager::ShowRewardAds(
        type,
        [view](bool success) {
            SkinRewardView* offer = view.Get();
            if (!offer) return;
            offer->IsClick = false;
            if (success)
                offer->Won();
            else
                MessageBox::Create(Common::GetString("ui_error_3"));
        },
        [view] {
            if (SkinRewardView* offer = view.Get()) offer->IsClick = false;
        });
}

void SkinRewardView::Won() {
    // Set first, so a tap on the sure button during the closing delay can't ask for another video.
    won_ = true;
    if (IsPet) {
        PlayerData::GetNewPet(CurrentId);
    } else {
        for (int id : SuitClothIds(CurrentId))
            PlayerData::GetNewSkin(id);
    }
    ViewNodes::SetActive(showNode_, false);
    ViewNodes::SetActive(gettenNode_, true);
    // Has to follow the storing above, because RefreshSkin looks up the suit to show from what is
    // owned by then.
    if (!IsPet && IsTryOn)
        if (SuccessView* success = UIManager::GetWindow<SuccessView>()) success->RefreshSkin();
    // The received panel stays up for CloseDelay, 3 seconds, before the window goes.
    platform::Routines::Invoke(
        *this, [] { UIManager::CloseWindow<SkinRewardView>(true); }, CloseDelay);
}

void SkinRewardView::OnNoThanks() {
    // An unset key reads as 1, so the first refusal stores 2.
    const int pointer = platform::PlayerPrefs::GetInt(ConstantDefine::RESULT_REWARD_SKIN_INDEX, 1);
    platform::PlayerPrefs::SetInt(ConstantDefine::RESULT_REWARD_SKIN_INDEX, pointer + 1);
    platform::PlayerPrefs::Save();
    UIManager::CloseWindow<SkinRewardView>(true);
}
