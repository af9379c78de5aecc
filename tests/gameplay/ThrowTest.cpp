// The player's tap throw: a release over a gear throws one bag straight at it; the cooldown, empty sky and
// screen controls throw nothing.
#include "PlayFixture.h"

#include "gameplay/bag/BagController.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

// Stands in for a gear's hit collider: counts the bags that reach it.
class HitCounter : public platform::Component {
public:
    // Goes up on each collision that begins with a node tagged "Bag"; contacts without a node or
    // with another tag are ignored.
    int Hits = 0;
    void OnCollisionEnter(const platform::Collision& collision) override {
        if (collision.OtherNode && collision.OtherNode->CompareTag("Bag")) ++Hits;
    }
};

// Counts tagged nodes that also carry a BagController. A bag that has already hit something still
// counts while it is in the scene, which is why the first test expects 2 after its second throw.
int BagsInFlight() {
    int count = 0;
    for (Node* bag : platform::SceneManager::FindGameObjectsWithTag("Bag"))
        if (bag->GetComponent<BagController>()) ++count;
    return count;
}

class ThrowTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        BuildLevel();
        // The gear stands 14 units ahead in the player's own lane, with a box two units wide and
        // high for the bag to hit.
        gear = Node::Create("Gear");
        gear->SetLayer(9);
        gear->SetPosition(Vector3(-1.5f, 1.5f, 14));
        gear->AddComponent<platform::BoxCollider>()->SetSize(Vector3(2, 2, 0.5f));
        counter = gear->AddComponent<HitCounter>();
        GameLogic::MoveSpeed = 0;  // the couples stand, so screen points stay put
        StartGame();
        Frames(1);
    }
    Node* gear = nullptr;
    HitCounter* counter = nullptr;
};

TEST_F(ThrowTest, ATapOnAGearThrowsOneBagThatHitsItAndASecondTapWithinTheCooldownThrowsNothing) {
    // A tap is a press and a release a frame apart, so game time moves on during the call and the
    // bag exists when it returns.
    TapWorld(gear->Position());
    EXPECT_EQ(BagsInFlight(), 1);
    EXPECT_FALSE(player->CanShootBall);
    Frames(3);  // 0.05 s: still cooling down
    TapWorld(gear->Position());
    EXPECT_EQ(BagsInFlight(), 1) << "two taps within 0.3 s throw once";

    // These 36 frames outlast the 0.3 s cooldown and also give the bag time to reach the gear, so
    // one wait serves both checks.
    Seconds(0.6);
    EXPECT_EQ(counter->Hits, 1) << "the bag flew straight into the gear";
    EXPECT_TRUE(player->CanShootBall);
    TapWorld(gear->Position());
    EXPECT_EQ(BagsInFlight(), 2) << "after the cooldown the next tap throws";
}

TEST_F(ThrowTest, ATapOnEmptySkyOrOnAScreenControlThrowsNothingAndStartsNoCooldown) {
    // The second argument is measured from the bottom of the screen, so a large value lies high
    // up, above the gear.
    TapScreen(270, 940);  // the sky above the track
    EXPECT_EQ(BagsInFlight(), 0);
    EXPECT_TRUE(player->CanShootBall);

    auto* camera = player->MainCamera->GetComponent<platform::Camera>();
    // This is the point a tap on the gear would use. The first test shows that such a tap throws,
    // so a missing bag here can only be due to the button.
    const Vector3 onGear = camera->WorldToScreenPoint(gear->Position());
    Node* canvas = Node::Create("Hud");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>();
    Node* button = Node::Create("Button", canvas);
    auto* rect = button->AddComponent<platform::RectTransform>();
    // Large enough to cover the gear's screen point without placing the button exactly. The frame
    // run before the tap lets the new controls take effect.
    rect->SetSizeDelta({2000, 2000});
    button->AddComponent<platform::Image>();
    Frames(1);
    TapScreen(onGear.x, onGear.y);
    EXPECT_EQ(BagsInFlight(), 0) << "the control covers the gear";
    EXPECT_TRUE(player->CanShootBall);
}

TEST_F(ThrowTest, EachLevelKindThrowsItsOwnBag) {
    // The prefab is written, loaded and stored in PreloadResourceData before the level changes, so
    // it is ready when the player picks the bag for the new kind.
    WriteResource("SceneObj/HellBag", R"({"name": "HellBag", "tag": "Bag", "layer": 13, "components": [
        {"type": "SphereCollider", "Radius": 0.2}, {"type": "Rigidbody", "UseGravity": false}, {"type": "BagController"}]})");
    PreloadResourceData::HellBagPrefab = platform::Resources::Load("SceneObj/HellBag");
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_LEVEL, LevelChangeType::Hell);
    TapWorld(gear->Position());
    auto bags = platform::SceneManager::FindGameObjectsWithTag("Bag");
    // Stops the test unless there is exactly one bag, since the lines below read the first
    // element. The "(Clone)" suffix shows that the bag was instantiated from the HellBag prefab.
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0]->Name(), "HellBag(Clone)");
    EXPECT_EQ(bags[0]->GetComponent<BagController>()->GetOwnerType(), ControllerType::Player);
}

}  // namespace
}  // namespace playtest
