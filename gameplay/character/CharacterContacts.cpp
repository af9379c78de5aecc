// The trigger-contact table of a couple: what it does with each tagged object it walks into.
#include "gameplay/character/CharacterBaseController.h"

#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "core/ui/UIManager.h"
#include "gameplay/buff/ChangeWeight.h"
#include "gameplay/buff/ShootBuff.h"
#include "gameplay/character/EffectSpawner.h"
#include "gameplay/figure/BodyChangeHelper.h"
#include "gameplay/pickup/BuffBaseController.h"
#include "gameplay/pickup/CharacterFlyController.h"
#include "gameplay/pickup/ClothController.h"
#include "gameplay/pickup/CoinController.h"
#include "gameplay/pickup/FoodBaseController.h"
#include "gameplay/pickup/PetController.h"
#include "gameplay/pickup/RewardClothController.h"
#include "gears/BrokenController.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Sequence.h"

#include <any>
#include <string>

namespace {
// The component the tag promises, or null with one error naming the node: bad content never crashes.
template <class T>
T* Promised(platform::Node& touched, std::string_view tag) {
    T* component = touched.GetComponent<T>();
    if (!component)
        platform::Log::Error("Pickup " + touched.Path() + " tagged \"" + std::string(tag) +
                             "\" has no component for it");
    return component;
}

void DestroyNode(platform::Node& node) { platform::SceneManager::Destroy(&node); }
}  // namespace

void CharacterBaseController::SpawnEatEffect(const platform::Node& touched) const {
    // The effect is a scene root, not a child of the touched node, because the callers go on to
    // destroy that node.
    EffectSpawner::AtWorld(PreloadResourceData::EatFoodEffectPrefab, touched.Position() + platform::Vector3(0, 0.5f, 0));
}

void CharacterBaseController::OnTriggerEnter(platform::Collider& other) {
    // After the finish only the extension run reacts.
    if (GameLogic::GameToResult && !GameLogic::GameToExtend) return;
    platform::Node& touched = *other.GetNode();
    if (touched.IsPendingDestroy()) return;  // already consumed by the other couple in this step
    // The tag alone picks the branch below, and an object with an unlisted tag is left untouched.
    const std::string& tag = touched.Tag();

    if (tag == "Food") {
        auto* food = Promised<FoodBaseController>(touched, tag);
        // A pickup without its component stays in the scene: the return comes before anything is
        // hidden or destroyed.
        if (!food) return;
        const float number = food->ChangeWeightNumber;
        // Both couples pass through this code, so sound and vibration are limited to the player,
        // while the weight and the effect apply to either.
        if (IsPlayer()) CommonHelper::PlayAudio("item");
        ChangeWeight(number);
        SpawnEatEffect(touched);
        food->SetContainNodeVisible(false);
        DestroyNode(touched);
        CheckVibrate(number);
    } else if (tag == "Buff") {
        HandleBuffPickup(touched);
    } else if (tag == "Cloth") {
        auto* cloth = Promised<ClothController>(touched, tag);
        if (!cloth) return;
        if (IsPlayer()) CommonHelper::PlayAudio("item");
        // ChangeCloth also hides the container node and applies the weight, so neither step
        // appears here as it does for food.
        ChangeCloth(*cloth);
        DestroyNode(touched);
        CheckVibrate(cloth->ChangeWeightNumber);
    } else if (tag == "RewardCloth") {
        auto* cloth = Promised<RewardClothController>(touched, tag);
        if (!cloth) return;
        if (IsPlayer()) CommonHelper::PlayAudio("item");
        // Awake fills BodyChangeController on special levels only. Elsewhere the error is logged,
        // but the pickup is still consumed.
        if (BodyChangeController) BodyChangeController->ChangeCloth(cloth->ClothIndexs);
        else platform::Log::Error("Pickup " + touched.Path() + ": a body cloth on a level without bodies");
        cloth->SetContainNodeVisible(false);
        CheckVibrate(cloth->ChangeWeightNumber);
        DestroyNode(touched);
    } else if (tag == "Pet") {
        auto* pet = Promised<PetController>(touched, tag);
        if (!pet) return;
        if (IsPlayer()) CommonHelper::PlayAudio("item");
        ChangePet(*pet);
        DestroyNode(touched);
        if (IsPlayer()) CommonHelper::Vibrate(2);
    } else if (tag == "Coin") {
        auto* coin = Promised<CoinController>(touched, tag);
        if (!coin) return;
        if (IsPlayer()) CommonHelper::PlayAudio("gold");
        GameLogic::CurrentLevelAddCoinCount += coin->CoinNumber;
        SpawnEatEffect(touched);
        // Listeners get this coin's own number, not the level total: a pickup worth 5 sends 5
        // however many were collected before.
        EventListenerManager::SendEvent(ConstantDefine::LEVEL_CHANGE_COIN, touched.Position(), coin->CoinNumber);
        // Switching the collider off takes the coin out of further contacts at once, while the
        // node's destruction may still be pending.
        other.SetEnabled(false);
        DestroyNode(touched);
        if (IsPlayer()) CommonHelper::Vibrate(2);
    } else if (tag == "Door" || tag == "Pole") {
        auto* broken = Promised<BrokenController>(touched, tag);
        if (!broken) return;
        // The node is not destroyed here; what becomes of the door or pole is left to its own
        // component, which is told who hit it.
        broken->Broken(*this);
        if (IsPlayer()) CommonHelper::Vibrate(3);
    } else if (tag == "Wind") {
        auto* wind = Promised<CharacterFlyController>(touched, tag);
        if (!wind) return;
        // Both values are copied out first, so nothing is read from the wind component once its
        // node has been given up.
        const float height = wind->FlyLocalHeight;
        const bool needRecover = wind->ChangeNeedRecover;
        DestroyNode(touched);
        RiseTargetY(height);
        // Set after RiseTargetY, which clears the flag for a negative height, so the zone's own
        // value wins: height -1 with needRecover true leaves the flag true.
        GameLogic::ChangeNeedRecover = needRecover;
        if (IsPlayer()) CommonHelper::Vibrate(2);
    } else if (tag == "ClearBuff") {
        DestroyNode(touched);
        ClearBuff();
    } else if (tag == "Multiple") {
        DestroyNode(touched);
    } else if (tag == "GlassMark") {
        HandleGlassMark();
    }
}

// Once its component is found, the pickup is consumed whatever follows. After that it is ignored,
// restarts a running buff, is rejected, or adds a new buff, tested in that order.
void CharacterBaseController::HandleBuffPickup(platform::Node& touched) {
    auto* pickup = Promised<BuffBaseController>(touched, "Buff");
    if (!pickup) return;
    SpawnEatEffect(touched);
    pickup->SetContainNodeVisible(false);
    DestroyNode(touched);
    // On a heaven/hell level the refill keeps the player's love full: buff pickups are only consumed.
    if (IsPlayer() && GameLogic::CurrentLevelChangeType != LevelChangeType::Normal) return;
    // The same-type test comes before the reject list, so a running buff is restarted even when
    // that list would have refused a new one, and no second buff of the type is added from here.
    if (BuffBase* running = GetBuffByType(pickup->BuffType)) {
        running->OnReset();
        return;
    }
    if (CheckBuffReject(pickup->RejectBuffTypeList)) return;
    switch (pickup->BuffType) {
        case ::BuffType::GainWeight:
        case ::BuffType::LostWeight:
            // The leading :: is required, because inside this class the plain name means the
            // ChangeWeight method. One class serves both types: it is passed only the number, not
            // the type.
            AddBuff(std::make_unique<::ChangeWeight>(*this, pickup->Duration, pickup->Interval,
                                                     pickup->GetChangeWeightNumber()));
            break;
        case ::BuffType::GraduallyShoot:
            AddBuff(std::make_unique<ShootBuff>(*this, pickup->Duration, pickup->Interval));
            break;
    }
}

void CharacterBaseController::HandleGlassMark() {
    ClearBuff();
    // With GameToResult set, clearing this flag makes OnTriggerEnter drop later contacts, so
    // another glass mark cannot start this ending again.
    GameLogic::GameToExtend = false;
    SetTrigger("ToWin");
    if (platform::Node* timeline = GetNode()->Find("ExtendResultTimeline"))
        if (auto* director = timeline->GetComponent<platform::PlayableDirector>()) director->Play();
    platform::Sequence wait = platform::Sequence::Create();
    wait.SetTarget(GetNode());
    // The window waits 2 seconds while the win animation and the timeline play. The callback
    // captures nothing, so it does not depend on the character.
    wait.AppendInterval(2.0f).AppendCallback([] {
        UIManager::OpenWindow("SuccessView", -1, WindowArgs{std::any(Common::LevelEndType::Win)});
    });
}
