/*
 * Builds and clears the small world the gear tests run in, and supplies the gears, bags and
 * couples they place. Setup registers the component types, fills a temporary resource folder,
 * opens a new preference store and resets the shared player and level state. The placing helpers
 * assemble nodes between BeginConstruction and EndConstruction, so fields and components are
 * complete before creation hooks run. Tests then move time on in whole frames through Seconds.
 */
#include "GearFixture.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/flow/GameLogic.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/PetTemplate.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/bag/BagController.h"
#include "gameplay/character/CharacterBaseController.h"
#include "gameplay/figure/FigureChangeHelper.h"
#include "gears/GearComponents.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <cmath>

using namespace platform;

namespace gearstest {

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A pickup model that shows which row it came from, with the "Effect" child gears switch.
std::string PickupModel(const std::string& name) {
    // The name goes into the JSON unescaped, so a Prefab value must not contain quotes or
    // backslashes. Animation starts disabled so that a test can tell when a gear turns it on.
    return R"({"name": ")" + name +
           R"(", "layer": 14, "components": [{"type": "ItemBaseController"}, {"type": "Animation", "enabled": false}],
               "children": [{"name": "Effect"}]})";
}
}  // namespace

// The order matters: types are registered before prefabs name them, resource files exist before
// they are loaded, and the preference store is open before PlayerData reads it.
void GearTest::SetUp() {
    WorldTest::SetUp();
    Physics::SetGravity({0, -9.81f, 0});
    GameplayComponents::Register();
    GearComponents::Register();

    // Without an overwrite option the copy fails on files that already exist, so it relies on an
    // empty temporary folder and runs before the generated models are added.
    std::filesystem::copy(std::filesystem::path(TEST_SOURCE_DIR) / "gears/fixtures", resources_.Path(),
                          std::filesystem::copy_options::recursive);
    // Each file is named after the row's Prefab, so rows sharing a prefab simply write the same
    // model again.
    for (const ClothTemplate& cloth : ClothTemplate::Dic())
        testsupport::WriteFile(resources_ / ("SceneObj/Clothes/" + cloth.Prefab + ".json"),
                               PickupModel(cloth.Prefab));
    for (const PetTemplate& pet : PetTemplate::Dic())
        testsupport::WriteFile(resources_ / ("Pet/" + pet.Prefab + ".json"), PickupModel(pet.Prefab));
    // Drops anything cached under the same resource paths, so that this test loads the files just
    // written.
    Resources::ClearCache();

    Paths::SetDataFolder(data_.Path());
    // On failure this leaves SetUp at once, and GoogleTest then skips the test body but still
    // calls TearDown.
    ASSERT_TRUE(PlayerPrefs::Open(data_ / "prefs.db"));
    PlayerData::Reset();
    PlayerData::Init();
    // These flags are static and outlive a test, so a finish or extension run set by an earlier
    // test has to be cleared here.
    GameLogic::GameToStart = true;
    GameLogic::GameToResult = GameLogic::GameToExtend = false;

    player_ = Node::Create("Player");
}

// The scene goes first, while the store is still open, so nodes being removed can still reach it.
void GearTest::TearDown() {
    WorldTest::TearDown();
    PlayerPrefs::Close();
    PlayerData::Reset();
}

void GearTest::Seconds(float seconds) {
    // Rounding matters: 0.95f is slightly below 0.95 and gives 56.999999 frames, which a plain
    // cast would cut to 56 instead of 57.
    Frames(static_cast<int>(std::lround(seconds / kFrame)));
}

Node* GearTest::Place(const std::string& kind, const Vector3& position,
                      const std::function<void(Node& root)>& configure) {
    SceneManager::BeginConstruction();
    Node* root = Resources::Instantiate("Gears/" + kind);
    // A prefab that can't be instantiated gives null, which is returned to the caller. There is no
    // early return, because EndConstruction has to match BeginConstruction in that case too.
    if (root) {
        // Replaces the "(Clone)" name with the plain kind, so tests can find the gear and match
        // its path in the log by that name.
        root->SetName(kind);
        root->SetPosition(position);
        if (configure) configure(*root);
    }
    SceneManager::EndConstruction();
    return root;
}

Node* GearTest::PlaceShown(const std::string& kind, const Vector3& position,
                           const std::function<void(Node& root)>& configure) {
    Node* root = Place(kind, position, configure);
    // 1.05 s is 63 frames, just past the check at one second.
    Seconds(1.05f);
    return root;
}

Node* GearTest::Throw(ControllerType owner, const Vector3& from, const Vector3& velocity) {
    SceneManager::BeginConstruction();
    Node* bag = Node::Create("Bag");
    bag->SetTag("Bag");
    bag->SetLayer(13);
    bag->SetPosition(from);
    bag->AddComponent<SphereCollider>()->SetRadius(ConstantDefine::BallRadius);
    auto* body = bag->AddComponent<Rigidbody>();
    // Without gravity the bag keeps its height and flies straight until a gear it hits turns
    // gravity on.
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    bag->AddComponent<BagController>()->SetOwnerType(owner);
    SceneManager::EndConstruction();
    return bag;
}

Node* GearTest::Couple(ControllerType type, const Vector3& position) {
    SceneManager::BeginConstruction();
    Node* couple = Node::Create(type == ControllerType::Player ? "Couple" : "NpcCouple");
    couple->SetPosition(position);
    couple->SetLayer(2);
    Node::Create("Model", couple)->AddComponent<FigureChangeHelper>();
    // Empty nodes with the names a full couple has, so that lookups by name find something.
    for (const char* part : {"HandPoint", "ProgressNode", "Car", "Bike", "PetPoint"})
        Node::Create(part, couple);
    Node* effects = Node::Create("EffectNode", couple);
    Node::Create("Hate", effects);
    Node::Create("Love", effects);
    auto* body = couple->AddComponent<CapsuleCollider>();
    body->SetRadius(0.5f);
    body->SetHeight(2);
    body->SetCenter({0, 1, 0});
    // A trigger on a kinematic body reports contacts without being pushed or blocked, so tests can
    // move the couple through gears by setting its position.
    body->SetIsTrigger(true);
    couple->AddComponent<Rigidbody>()->SetIsKinematic(true);
    couple->AddComponent<CharacterBaseController>()->ControllerType = type;
    SceneManager::EndConstruction();
    return couple;
}

Node* GearTest::ThrowAt(const Vector3& target, ControllerType owner) {
    // A target at z = 10 is approached from z = 4 at the same x and y, so the bag meets it head
    // on.
    return Throw(owner, target - Vector3{0, 0, 6}, {0, 0, ConstantDefine::PlayerThrowSpeed});
}

}  // namespace gearstest
