/*
 * Checks exchange stands that offer suits or pets the player does not own yet, one in each hand. A
 * test first sets ownership in PlayerData, places a stand, reads what the hands hold, then changes
 * ownership, sends CHANGE_SKIN or CHANGE_PET and reads the hands again. Ownership has to change
 * before the event, because the stand chooses its offer when it handles the event. Once no suit is
 * left to offer, the clothes stand goes back to its authored items, and after the finish the
 * events no longer change either kind of stand.
 */
#include "GearFixture.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/PetTemplate.h"
#include "core/tables/RewardSkinTemplate.h"
#include "core/tables/SuitClothTemplate.h"
#include "gears/ExchangeSideController.h"
#include "gears/ItemBaseController.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Node.h"

#include <string>

using namespace platform;
using gearstest::GearTest;

namespace {

// Keeps the order in which the suit row lists its cloths, and the tests rely on it: element 1 is
// the piece whose model the stand shows, while element 0 is the one sent with CHANGE_SKIN.
std::vector<int> SuitCloths(int suit) {
    std::vector<int> keys;
    for (const std::string& id : CommonHelper::ConvertToStringArray(SuitClothTemplate::Tem(suit)->ClothIds))
        keys.push_back(std::stoi(id));
    return keys;
}
void OwnSuit(int suit) {
    for (int cloth : SuitCloths(suit))
        PlayerData::AddOwnSkin(cloth);
}
std::string ClothModel(int cloth) {
    // Instantiated nodes carry the prefab name plus "(Clone)", so this gives the exact name to
    // expect under a hand.
    return ClothTemplate::Tem(cloth)->Prefab + "(Clone)";
}

// What each hand holds: the name of the first item under its "ClothPoint".
struct Held {
    // A hand that doesn't hold exactly one item gets a text such as "0 items" or "2 items", so a
    // leftover or missing model shows up in the failure message.
    std::string Left, Right;
    bool operator==(const Held&) const = default;
};
Held HeldBy(Node* exchange) {
    auto name = [&](const char* hand) {
        Node* point = exchange->Find(std::string("Cylinder/") + hand + "/ClothPoint");
        return point->ChildCount() == 1 ? point->GetChild(0)->Name()
                                        : std::to_string(point->ChildCount()) + " items";
    };
    return {name("LeftNode"), name("RightNode")};
}
// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as Held for failures to print both hands.
void PrintTo(const Held& held, std::ostream* out) {
    *out << held.Left << " | " << held.Right;
}

ExchangeSideController* GearOf(Node* root) {
    return root->Find("Gear")->GetComponent<ExchangeSideController>();
}

// The fields are set in the configure callback, before the gear's hooks run, because the gear
// reads them when it is created. Setting them on the returned node would be too late for the first
// offer.
Node* TryOnStand(bool skin, bool effect = true) {
    return GearTest::Place("Exchange", {0, 0, 10}, [&](Node& root) {
        auto* gear = root.Find("Gear")->GetComponent<ExchangeSideController>();
        (skin ? gear->IsTryOnSkin : gear->IsTryOnPet) = true;
        gear->IsShowEffect = effect;
        gear->ItemNeedRotation = true;
    });
}

// Names of the items the prefab itself puts in the two hands. Seeing them again means that no
// try-on model is on display.
const Held kAuthored{"AuthoredLeftNode", "AuthoredRightNode"};

TEST_F(GearTest, TryOnClothesStandWithEverySuitOwnedKeepsItsAuthoredItems) {
    // Owning each suit the reward table can give leaves the stand nothing to offer.
    for (const RewardSkinTemplate& row : RewardSkinTemplate::Dic())
        OwnSuit(row.LevelSkinId);
    Node* exchange = TryOnStand(true);
    EXPECT_EQ(HeldBy(exchange), kAuthored);
    EXPECT_TRUE(exchange->Find("Cylinder/LeftNode/ClothPoint/AuthoredLeftNode")->ActiveSelf());
    // Temp is where authored items are parked while suits are shown, so an empty Temp means that
    // they were left in the hands or put back.
    EXPECT_EQ(exchange->Find("Temp")->ChildCount(), 0);
    EXPECT_FALSE(GearOf(exchange)->IsTryOnSkin) << "it stops being a try-on stand";
}

TEST_F(GearTest, TryOnClothesShowTheNextUnownedSuitsAndRefreshWhenTheShopDressesOne) {
    Node* exchange = TryOnStand(true);
    Held first = HeldBy(exchange);
    EXPECT_NE(first.Left, first.Right) << "two different suits on offer";
    EXPECT_EQ(exchange->Find("Temp")->ChildCount(), 2) << "the authored items wait, hidden";
    EXPECT_FALSE(exchange->Find("Temp")->GetChild(0)->ActiveSelf());
    Node* left = exchange->Find("Cylinder/LeftNode");
    Node* item = left->Find("ClothPoint")->GetChild(0);
    // The item refers to the hand node, not to the ClothPoint it hangs under.
    EXPECT_EQ(item->GetComponent<ItemBaseController>()->ContainNode.Get(), left);
    EXPECT_TRUE(item->Find("Effect")->ActiveSelf());
    // The generated pickup models start with their Animation disabled, so finding it enabled means
    // that the stand switched it on.
    EXPECT_TRUE(item->GetComponent<Animation>() == nullptr || item->GetComponent<Animation>()->Enabled())
        << "spins on display";

    // The player gets and dresses the suit on the left: the stand offers the next unowned ones.
    int leftSuit = -1;
    // Works back from the model in the left hand to its suit by comparing each suit's second
    // cloth. If none matches, the -1 stops the test before it is used as a table key.
    for (const SuitClothTemplate& suit : SuitClothTemplate::Dic())
        if (ClothModel(SuitCloths(std::stoi(suit.key))[1]) == first.Left) leftSuit = std::stoi(suit.key);
    ASSERT_NE(leftSuit, -1);
    OwnSuit(leftSuit);
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_SKIN, SuitCloths(leftSuit)[0]);
    Frames(1);
    Held refreshed = HeldBy(exchange);
    EXPECT_NE(refreshed.Left, first.Left);
    // The right hand may keep its suit or change it, but must not show the one the player has just
    // received.
    EXPECT_NE(refreshed.Right, ClothModel(SuitCloths(leftSuit)[1]));

    GameLogic::GameToResult = true;
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_SKIN, 1);
    Frames(1);
    EXPECT_EQ(HeldBy(exchange), refreshed) << "after the finish it stays as it is";
}

TEST_F(GearTest, TryOnClothesWithOneUnownedSuitShowItInBothHandsThenGiveBackTheAuthoredItems) {
    // The single suit left unowned. With only one candidate, both hands must show the same model
    // instead of one staying empty.
    const int lastSuit = RewardSkinTemplate::Tem(3)->LevelSkinId;
    for (const RewardSkinTemplate& row : RewardSkinTemplate::Dic())
        if (row.LevelSkinId != lastSuit) OwnSuit(row.LevelSkinId);
    // Passing false for the effect also covers the other setting: the item's Effect child must be
    // inactive.
    Node* exchange = TryOnStand(true, false);
    const std::string model = ClothModel(SuitCloths(lastSuit)[1]);
    EXPECT_EQ(HeldBy(exchange), (Held{model, model}));
    EXPECT_FALSE(exchange->Find("Cylinder/LeftNode/ClothPoint")->GetChild(0)->Find("Effect")->ActiveSelf());

    OwnSuit(lastSuit);
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_SKIN, SuitCloths(lastSuit)[0]);
    Frames(1);
    EXPECT_EQ(HeldBy(exchange), kAuthored);
    EXPECT_FALSE(GearOf(exchange)->IsTryOnSkin);
}

TEST_F(GearTest, TryOnPetsRefreshWhenTheShopDressesAPetButNotAfterTheFinish) {
    Node* exchange = TryOnStand(false);
    Held first = HeldBy(exchange);
    EXPECT_NE(first.Left, first.Right);
    Node* pet = exchange->Find("Cylinder/LeftNode/ClothPoint")->GetChild(0);
    EXPECT_FLOAT_EQ(pet->LocalScale().x, 2.0f);
    // Compares by angle because a quaternion and its negative describe the same rotation, so
    // comparing components could fail on an equal facing.
    EXPECT_LT(Quaternion::Angle(pet->LocalRotation(), Quaternion::Euler(0, 180, 0)), 0.01f)
        << "faces the lane";

    for (const PetTemplate& row : PetTemplate::Dic())
        if (row.Prefab + "(Clone)" == first.Left) PlayerData::AddOwnPet(std::stoi(row.key));
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_PET, 1);
    Frames(1);
    Held refreshed = HeldBy(exchange);
    EXPECT_NE(refreshed.Left, first.Left);

    GameLogic::GameToResult = true;
    // Owning every pet would force a different display if the stand refreshed, so unchanged hands
    // prove that the event was ignored.
    for (const PetTemplate& row : PetTemplate::Dic())
        PlayerData::AddOwnPet(std::stoi(row.key));
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_PET, 1);
    Frames(1);
    EXPECT_EQ(HeldBy(exchange), refreshed);
}

}  // namespace
