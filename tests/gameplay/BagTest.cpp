// When a thrown bag leaves the level: once a second old, at rest, below the world or far from the player.
#include "PlayFixture.h"

#include "gameplay/bag/BagLauncher.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

// Throws real bags and watches, through handles that turn false when the node is destroyed, which
// ones the game removes. One test sets up four bags side by side, so a single clock covers each
// reason to leave and the one reason to stay.
class BagTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        BuildLevel();
    }
    static platform::Handle<Node> Throw(const Vector3& from, const Vector3& velocity) {
        Node* bag = BagLauncher::Launch(PreloadResourceData::ShootBagPrefab.Get(), ControllerType::Player, from,
                                        from + velocity, velocity.Magnitude(), false);
        // Spin is cleared so that a resting bag counts as still and the others move only along the
        // velocity they were given.
        bag->GetComponent<platform::Rigidbody>()->SetAngularVelocity(Vector3::Zero());
        return bag;
    }
};

TEST_F(BagTest, ABagIsRemovedOnlyAfterItsFirstSecondAndThenByRestDepthOrDistance) {
    auto resting = Throw(Vector3(-1.5f, 5, 0), Vector3(0, 0, 0.0001f));
    // The tiny z part in these throws keeps the target point apart from the start, so a direction
    // can be taken from them.
    auto falling = Throw(Vector3(-1.5f, -29, 10), Vector3(0, -40, 0.0001f));
    const Vector3 player = platform::SceneManager::Find("Player")->Position();
    auto far = Throw(player + Vector3(0, 0, 55.01f), Vector3(0, 0, 6));
    auto near = Throw(player + Vector3(0, 2, 54.0f), Vector3(0, 0.0001f, 0));
    // The launch velocity is replaced by a slow drift along z: 54 + 0.2 × 1.05 = 54.21 units ahead
    // at the last check, still under 55.
    near->GetComponent<platform::Rigidbody>()->SetVelocity(Vector3(0, 0, 0.2f));
    Seconds(0.95);
    EXPECT_TRUE(resting);
    EXPECT_TRUE(falling);
    EXPECT_TRUE(far);
    EXPECT_TRUE(near);
    // The two waits add up to 1.05 s, so the checks fall just before and just after the bags turn
    // one second old.
    Seconds(0.1);
    EXPECT_FALSE(resting);
    EXPECT_FALSE(falling);
    EXPECT_FALSE(far);
    EXPECT_TRUE(near) << "a moving bag within 55 units stays";
}

}  // namespace
}  // namespace playtest
