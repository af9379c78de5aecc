/*
 * Swaps two hands on a stand when a bag hits, and can fill them with try-on items. A hit runs
 * ToggleHit, whose Toggle flips the state and both targets and sets IsRot; Update then turns the
 * hands until they arrive. For try-on, Awake parks the authored items under TempNode, and the
 * Create methods clear the hands and fill them again, at creation and on each accepted shop event.
 * When the search finds nothing, the try-on flag goes off for good and the parked items return.
 */
#include "gears/ExchangeSideController.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/PetTemplate.h"
#include "core/tables/SuitClothTemplate.h"
#include "gears/GearMotion.h"
#include "gears/ItemBaseController.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <charconv>

using platform::Node;

namespace {
Node* ClothPoint(const platform::Handle<Node>& hand) {
    Node* node = hand.Get();
    return node ? node->Find("ClothPoint") : nullptr;
}

/// The first child that is not already on its way out.
Node* FirstItem(Node* parent) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (Node* child = parent->GetChild(i); !child->IsPendingDestroy()) return child;
    return nullptr;
}

/// The second cloth key of a suit (the girl's), or -1 for a row that has none.
int SecondCloth(int suitKey) {
    const SuitClothTemplate* suit = SuitClothTemplate::Tem(suitKey);
    if (!suit) return -1;
    std::vector<std::string> ids = CommonHelper::ConvertToStringArray(suit->ClothIds);
    int key = -1;
    // With 12 and 34 listed, the result is 34. Text that does not parse as a number leaves key at
    // -1, the same answer as a missing row.
    if (ids.size() >= 2) std::from_chars(ids[1].data(), ids[1].data() + ids[1].size(), key);
    return key;
}

// Collects the suit's cloth keys, dropping entries that do not parse; an unknown suit gives an
// empty list.
std::vector<int> ClothKeys(int suitKey) {
    std::vector<int> keys;
    if (const SuitClothTemplate* suit = SuitClothTemplate::Tem(suitKey))
        for (const std::string& id : CommonHelper::ConvertToStringArray(suit->ClothIds)) {
            int key = 0;
            if (std::from_chars(id.data(), id.data() + id.size(), key).ec == std::errc()) keys.push_back(key);
        }
    return keys;
}
}  // namespace

// The two targets differ only in the sign of w, which mirrors the turn. With y 0.9 and w 0.4 the
// half angle is about 66 degrees, so they stand for yaws of about 132 and -132 degrees.
ExchangeSideController::ExchangeSideController()
    : LeftTargetRot{0, ConstantDefine::QuaternionY, 0, -ConstantDefine::QuaternionW},
      RightTargetRot{0, ConstantDefine::QuaternionY, 0, ConstantDefine::QuaternionW} {}

void ExchangeSideController::Awake() {
    GearBaseController::Awake();
    GearType = ::GearType::Exchange;
    FindMarks();
    RotNode = Require(Root(), "Cylinder");
    TempNode = Require(Root(), "Temp");
    // If the cylinder was not found, the null parent makes the lookups below fail silently, so
    // only the first missing node is logged.
    LeftHand = Require(RotNode.Get(), "LeftNode");
    RightHand = Require(RotNode.Get(), "RightNode");
    // The results are dropped on purpose: these calls only make the gear inert when a hand has no
    // "ClothPoint", since later code looks that node up again.
    Require(LeftHand.Get(), "ClothPoint");
    Require(RightHand.Get(), "ClothPoint");
    if (IsInert()) return;
    if (IsTryOnSkin) {
        // Parking has to come first, because the create call starts with ClearHands, which would
        // destroy the authored items.
        ParkItems();
        CreateTryOnClothes();
    } else if (IsTryOnPet) {
        ParkItems();
        CreateTryOnPets();
    }
    EventListenerManager::RegisterEventListener(this, ConstantDefine::CHANGE_PET,
                                                &ExchangeSideController::OnChangePet);
    EventListenerManager::RegisterEventListener(this, ConstantDefine::CHANGE_SKIN,
                                                &ExchangeSideController::OnChangeSkin);
}

void ExchangeSideController::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_PET);
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_SKIN);
    GearBaseController::OnDestroy();
}

void ExchangeSideController::Update() {
    GearBaseController::Update();
    if (IsInert() || !IsRot) return;
    float dt = platform::Time::DeltaTime();
    // The hands trade places: each turns to where the other was aimed.
    GearMotion::TurnLocal(*LeftHand, RightTargetRot, RotSpeed, dt);
    GearMotion::TurnLocal(*RightHand, LeftTargetRot, RotSpeed, dt);
    // The targets are not unit length (0.9, 0.4): compare with the rotation they stand for.
    if (platform::Quaternion::Angle(LeftHand->LocalRotation(), RightTargetRot.Normalized()) <= 1.0f) {
        LeftHand->SetLocalRotation(RightTargetRot);
        RightHand->SetLocalRotation(LeftTargetRot);
        IsRot = false;
    }
}

void ExchangeSideController::CollisionEnterFunc(const platform::Collision&) {
    ToggleHit();
}

void ExchangeSideController::Toggle() {
    GearBaseController::Toggle();
    LeftTargetRot.w = -LeftTargetRot.w;
    RightTargetRot.w = -RightTargetRot.w;
    IsRot = true;
}

void ExchangeSideController::Apply() {
    ShowMarks(State == MarkState::Beneficial);
}

void ExchangeSideController::OnChangeSkin(int) {
    // The flag also drops out once nothing was left to offer, so later events do not disturb the
    // restored items.
    if (IsTryOnSkin && !GameLogic::GameToResult) CreateTryOnClothes();
}

void ExchangeSideController::OnChangePet(int) {
    if (IsTryOnPet && !GameLogic::GameToResult) CreateTryOnPets();
}

void ExchangeSideController::CreateTryOnClothes() {
    ClearHands();
    int a = CommonHelper::GetNoOwnSkin(false, true);
    if (a == -1) {
        IsTryOnSkin = false;
        RestoreItems();
        return;
    }
    int b = SecondCloth(a);
    // When the second search, which is given the first suit's cloth keys, returns -1, both hands
    // show the same cloth.
    int c = CommonHelper::GetNoOwnSkin(false, true, ClothKeys(a));
    PutCloth(*LeftHand, b);
    PutCloth(*RightHand, c == -1 ? b : SecondCloth(c));
}

void ExchangeSideController::CreateTryOnPets() {
    ClearHands();
    int a = CommonHelper::GetNoOwnPet();
    if (a == -1) {
        IsTryOnPet = false;
        RestoreItems();
        return;
    }
    int b = CommonHelper::GetNoOwnPet({a});
    PutPet(*LeftHand, a);
    // With a single pet left to offer, both hands show it.
    PutPet(*RightHand, b == -1 ? a : b);
}

void ExchangeSideController::ParkItems() {
    for (const auto* hand : {&LeftHand, &RightHand})
        if (Node* item = FirstItem(ClothPoint(*hand))) {
            item->SetParent(TempNode.Get(), false);
            item->SetActive(false);
        }
}

// Runs after ClearHands, so the hands are empty. Moving the first parked item to the left hand
// makes the next one first in line for the right hand.
void ExchangeSideController::RestoreItems() {
    for (const auto* hand : {&LeftHand, &RightHand})
        if (Node* item = FirstItem(TempNode.Get())) {
            item->SetParent(ClothPoint(*hand), false);
            item->SetActive(true);
        }
}

void ExchangeSideController::ClearHands() {
    for (const auto* hand : {&LeftHand, &RightHand})
        if (Node* item = FirstItem(ClothPoint(*hand))) {
            // Out of the hand at once, so what is put there next is its first item.
            item->SetParent(nullptr);
            platform::SceneManager::Destroy(item);
        }
}

void ExchangeSideController::PutCloth(Node& hand, int clothKey) {
    const ClothTemplate* cloth = ClothTemplate::Tem(clothKey);
    Node* item = cloth ? platform::Resources::Instantiate("SceneObj/Clothes/" + cloth->Prefab) : nullptr;
    // A missing table row and a prefab that did not load both arrive here as null; the hand then
    // stays empty.
    if (!item) {
        platform::Log::Error("exchange gear {}: no try-on model for cloth {}", GetNode()->Path(), clothKey);
        return;
    }
    Hold(hand, *item);
}

void ExchangeSideController::PutPet(Node& hand, int petKey) {
    const PetTemplate* pet = PetTemplate::Tem(petKey);
    Node* item = pet ? platform::Resources::Instantiate("Pet/" + pet->Prefab) : nullptr;
    if (!item) {
        platform::Log::Error("exchange gear {}: no try-on model for pet {}", GetNode()->Path(), petKey);
        return;
    }
    // On a stand the pet poses still.
    if (auto* animator = item->GetComponent<platform::Animator>()) platform::SceneManager::Destroy(animator);
    Hold(hand, *item);
    // Applied after Hold, on top of the item's own pose: a half turn about the vertical axis, and
    // a scale of 0.5 would become 1.
    item->SetLocalRotation(item->LocalRotation() * platform::Quaternion::Euler(0, 180, 0));
    item->SetLocalScale(item->LocalScale() * 2.0f);
}

// Puts an item at the origin of the hand's "ClothPoint". An item without an ItemBaseController is
// still held, but gets no spin and no link to its hand.
void ExchangeSideController::Hold(Node& hand, Node& item) {
    auto* pickup = item.GetComponent<ItemBaseController>();
    if (pickup && ItemNeedRotation) pickup->SetRotation();
    item.SetParent(hand.Find("ClothPoint"), false);
    item.SetLocalPosition(platform::Vector3::Zero());
    // The pickup is given the hand itself, not the "ClothPoint" under it.
    if (pickup) pickup->ContainNode = &hand;
    if (Node* effect = item.Find("Effect")) effect->SetActive(IsShowEffect);
}
