/*
 * Builds the small world the gameplay tests run in: probe windows, JSON resources, two couples, a
 * finish area, and helpers that feed taps and read results back. SetUp writes the resources and
 * resets the static game state. A test then calls BuildLevel, adds its own objects and calls
 * StartGame, and the tap helpers need the camera that BuildLevel creates under the player. Window
 * openings are read from gOpenings and HUD calls from gHudCalls, both of which SetUp empties for
 * the next test.
 */
#include "PlayFixture.h"

#include "gameplay/figure/BodyChangeHelper.h"
#include "gameplay/figure/FigureChangeHelper.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "gameplay/player/LevelHud.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/render/MeshRenderer.h"
#include "platform/res/ComponentRegistrar.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

// Each name becomes a state, a looping clip and a transition from any state, all under the same
// name. A trigger that the game code starts to use has to be added here before a test can see its
// state.
const char* const Triggers[] = {
    "To1", "To2", "To3", "To4", "To5", "To6", "To7", "To8", "To9", "To10", "To11", "To12",
    "ToHateBuff", "ToLoveBuff", "Fly", "ToIdle", "ToWin", "ToFail", "ToAngelEvilWalk", "ToAngelEvilWin",
    "RestoreWalk", "ChangeFat", "ToJumpRope", "PlayerThrow", "NpcThrow", "ToWalk", "Look",
    "ToResult1", "ToResult2", "ToResult3", "ToResult4", "ToResult5", "ToResult6"};

// Builds the animator JSON for the couples. The clips have no curves, so they move no nodes and
// serve only to show which state is current. Idle is written first, so each later state can begin
// with a comma, while the transitions start empty and need the check.
std::string CoupleController() {
    std::string states = R"({"Name": "Idle", "Clip": {"Length": 1, "Loop": true, "Curves": []}})";
    std::string transitions;
    for (const char* trigger : Triggers) {
        states += std::string(R"(, {"Name": ")") + trigger + R"(", "Clip": {"Length": 1, "Loop": true, "Curves": []}})";
        if (!transitions.empty()) transitions += ", ";
        transitions += std::string(R"({"AnyState": true, "To": ")") + trigger + R"(", "Trigger": ")" + trigger + R"("})";
    }
    // These clips do not loop, and no transition leads to them, so they can be entered only by
    // state name.
    for (int i = 1; i <= 12; ++i)
        states += R"(, {"Name": "Action_)" + std::to_string(i) + R"(", "Clip": {"Length": 1, "Curves": []}})";
    states += R"(, {"Name": "winIdle", "Clip": {"Length": 1, "Curves": []}})";
    return R"({"Layers": [{"Name": "Base Layer", "Default": "Idle", "States": [)" + states +
           R"(], "Transitions": [)" + transitions + "]}]}";
}

// The HUD records what the finish asks of it.
class GameView : public ProbeView, public LevelHud {
public:
    // Calls are stored as plain text in the order they arrive, so a test can compare the whole
    // finish sequence as one list.
    void OverShowLevelTipAni(bool isVictory) override { gHudCalls.push_back(isVictory ? "tip win" : "tip loss"); }
    void ResetNpcProgressScale() override { gHudCalls.push_back("reset npc progress"); }
    void SetNpcProgressVisible(bool visible) override { gHudCalls.push_back(visible ? "npc progress on" : "npc progress off"); }
};
// The empty classes exist because each window name is registered with a component type of its own.
class SuccessView : public ProbeView {};
class FailedView : public ProbeView {};
class GuideView : public ProbeView {};

// SetUp calls this for each test, but the registration lasts for the whole process, so the flag
// lets it happen once. The names must match the component types in the window prefabs that SetUp
// writes.
void RegisterProbes() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::ComponentRegistrar<GameView>("GameView");
    platform::ComponentRegistrar<SuccessView>("SuccessView");
    platform::ComponentRegistrar<FailedView>("FailedView");
    platform::ComponentRegistrar<GuideView>("GuideView");
}

// Walks a slash-separated path below parent, reusing nodes that exist and creating the others.
// "EffectNode/Hate" followed by "EffectNode/Love" gives one EffectNode with two children. The
// position goes to the last node only, and it is set even when that node already existed, so a
// repeated call without a position moves it back to zero.
Node* Child(Node* parent, const std::string& path, Vector3 position = Vector3::Zero()) {
    Node* node = parent;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Node* next = node->Find(name);
        node = next ? next : Node::Create(name, node);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    node->SetLocalPosition(position);
    return node;
}
}  // namespace

void PlayFixture::SetUp() {
    WorldTest::SetUp();
    platform::Device::SetScreenSize(540, 960);
    resources_.CopyFromPrevious({"UI", "Packaged", "SettingAsset.json"});
    platform::Paths::SetDataFolder(data_.Path());
    // A failed ASSERT leaves SetUp on the spot, and googletest then skips the test body.
    ASSERT_TRUE(platform::PlayerPrefs::Open(data_ / "prefs.db"));
    PlayerData::Reset();

    // The tests and the builders below set layers by number, so those numbers have to agree with
    // this table.
    for (auto [layer, name] : std::initializer_list<std::pair<int, const char*>>{
             {8, "Character"}, {9, "Barrier"}, {10, "NoLogicBarrier"}, {11, "GlassWall"}, {13, "Bag"},
             {14, "Pickup"}, {15, "Ground"}, {17, "GuideTarget"}})
        platform::LayerMask::SetLayerName(layer, name);
    // Window name, file name and component type are one and the same string, which is how opening
    // a window by name ends up at its probe.
    for (const char* name : {"GameView", "SuccessView", "FailedView", "GuideView"})
        WriteResource(std::string("UI/Prefab/") + name,
                      std::string(R"({"name": ")") + name + R"(", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": ")" +
                          name + R"("}]})");
    WriteResource("Anim/Couple", CoupleController());
    // Bags start without gravity, so gravity on a thrown bag shows that the throw switched it on.
    // NpcTest finds bags by this tag.
    WriteResource("SceneObj/Bag", R"({"name": "Bag", "tag": "Bag", "layer": 13, "components": [
        {"type": "SphereCollider", "Radius": 0.2}, {"type": "Rigidbody", "Mass": 1, "UseGravity": false},
        {"type": "BagController"}]})");
    WriteResource("SceneObj/Effect", R"({"name": "Effect", "components": [{"type": "ParticleAutoRemove"}]})");

    RegisterProbes();
    GameplayComponents::Register();
    GearComponents::Register();
    // All bag kinds share one prefab, and so do all effects below, so a test cannot tell the kinds
    // apart by their nodes.
    PreloadResourceData::ShootBagPrefab = platform::Resources::Load("SceneObj/Bag");
    PreloadResourceData::HeavenBagPrefab = PreloadResourceData::HellBagPrefab =
        PreloadResourceData::ShootRewardBagPrefab = PreloadResourceData::ShootBagPrefab;
    PreloadResourceData::EatFoodEffectPrefab = PreloadResourceData::LoveEmojiPrefab =
        PreloadResourceData::HateEmojiPrefab = platform::Resources::Load("SceneObj/Effect");

    // These are statics that outlive a test, so each one is put back to a known value here. A test
    // that wants other values, such as a special level or zero speed, must set them after this
    // SetUp.
    GameLogic::GameToStart = GameLogic::GameToResult = GameLogic::GameToExtend = false;
    GameLogic::IsSpecialLevel = false;
    GameLogic::CurrentLevelChangeType = LevelChangeType::Normal;
    GameLogic::ChangeNeedRecover = false;
    GameLogic::CurrentLevelAddCoinCount = 0;
    GameLogic::TryOnSkinId = GameLogic::TryOnPetId = -1;
    GameLogic::MoveSpeed = Speed;
    GuideController::RunningGuide = false;
    GuideController::CurrentStep = GuideController::GuideStep::CheckStart;
    gOpenings.clear();
    gHudCalls.clear();
}

// The world goes first, while the prefabs and the preference store are still there for whatever
// its teardown runs. The prefab pointers are cleared afterwards so that none of them carries over
// into the next test.
void PlayFixture::TearDown() {
    WorldTest::TearDown();
    PreloadResourceData::ShootBagPrefab = PreloadResourceData::HeavenBagPrefab = PreloadResourceData::HellBagPrefab =
        PreloadResourceData::ShootRewardBagPrefab = PreloadResourceData::EatFoodEffectPrefab =
            PreloadResourceData::LoveEmojiPrefab = PreloadResourceData::HateEmojiPrefab = nullptr;
    GameLogic::GameToStart = GameLogic::GameToResult = GameLogic::GameToExtend = false;
    GameLogic::CurrentLevelChangeType = LevelChangeType::Normal;
    GuideController::RunningGuide = false;
    platform::PlayerPrefs::Close();
    PlayerData::Reset();
}

void PlayFixture::WriteResource(const std::string& path, const std::string& text) {
    const auto file = resources_.Path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Builds one couple at z 0, the player on x -1.5 and the NPC on 1.5. The child nodes come before
// the controller, which is attached once the nodes of its side are in place. IsSpecialLevel is
// read here, so it must be set before BuildLevel.
CharacterBaseController* PlayFixture::BuildCouple(bool isPlayer) {
    Node* root = Node::Create(isPlayer ? "Player" : "Npc");
    root->SetPosition(Vector3(isPlayer ? -1.5f : 1.5f, 0, 0));
    root->SetLayer(8);
    Node* model = Child(root, "Model");
    model->AddComponent<platform::Animator>()->SetController("Anim/Couple");
    for (int slot = 1; slot <= ConstantDefine::MaxSkinCount; ++slot) {
        // Slot numbers are padded to two digits: slot 3 gives Role_Man03, slot 12 would give
        // Role_Man12.
        std::string number = slot < 10 ? "0" : "";
        number.append(std::to_string(slot));
        Child(model, "Role_Man" + number);
        Child(model, "Role_Woman" + number);
    }
    for (const char* path : {"HandPoint", "ProgressNode", "EffectNode/Hate", "EffectNode/Love", "Car", "Bike", "PetPoint"})
        Child(root, path);
    CharacterBaseController* couple = nullptr;
    if (isPlayer) {
        // The camera's x offset of 1.5 cancels the player's -1.5, so it looks down the middle of
        // the track. As a child of the player it moves along, and a screen point is valid only for
        // the frame it was computed in.
        Node* camera = Child(root, "MainCamera", Vector3(1.5f, 6, -8));
        camera->SetTag("MainCamera");
        camera->SetLocalEulerAngles(Vector3(20, 0, 0));
        camera->AddComponent<platform::Camera>();
        Child(root, "NormalHeartChange")->AddComponent<platform::MeshRenderer>();
        Child(root, "ClickScreenShootPos", Vector3(0.5f, 1.5f, 0.5f));
        Child(root, "ParabolaNode/ParabolaControllerPoint", Vector3(0, 1.5f, 6));
        Child(root, "ParabolaNode/HitTarget");
        for (int i = 0; i < 12; ++i) Child(root, "ParabolaNode/PointList/Point" + std::to_string(i));
        // The string ends in a slash so that a prop name can be added directly. The first prop
        // creates the chain of bones and the other two reuse it.
        const std::string boyHand =
            "Model/Bip002/Bip001 Pelvis001/Bip001 Spine002/Bip001 Spine003/Bip001 R Clavicle001/Bip001 R UpperArm001/"
            "Bip001 R Forearm001/Bip001 R Hand001/Point_R Hand001/";
        for (const char* prop : {"Flower", "Glass", "Ring"}) Child(root, boyHand + prop);
        Child(root,
              "Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/"
              "Bip001 R Forearm/Bip001 R Hand/Point_R Hand/Glass");
        Child(root, "Finish_Love");
        for (int n = 1; n <= 4; ++n) {
            Child(root, "GirlDialog_" + std::to_string(n), Vector3(-0.3f, 2.2f, 0));
            Child(root, "BoyDialog_" + std::to_string(n), Vector3(0.3f, 2.4f, 0));
        }
        couple = root->AddComponent<PlayerController>();
    } else {
        Child(root, "ShootOrigin", Vector3(0, 1.5f, 0.5f));
        Child(root, "RandomDir", Vector3(0, 1.5f, 6));
        couple = root->AddComponent<NpcController>();
    }
    // The two kinds of level change the couple's looks through different helpers, and a model gets
    // just one of them. The figure helper needs its owner, so this step has to follow the creation
    // of the controller.
    if (GameLogic::IsSpecialLevel) {
        // A body with its blend-shape mesh and three cloth nodes, the rope and the popcorn.
        auto* body = model->AddComponent<BodyChangeHelper>();
        body->ChangeSkinList = {Child(model, "Body")->AddComponent<platform::SkinnedMeshRenderer>()};
        for (const char* cloth : {"Cloth0", "Cloth1", "Cloth2"}) body->ClothNodeList.emplace_back(Child(model, cloth));
        Child(root, "Rope")->AddComponent<platform::Animator>()->SetController("Anim/Couple");
        Child(root,
              "Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 L Clavicle/Bip001 L UpperArm/"
              "Bip001 L Forearm/Bip001 L Hand/point_hand_l/Popcorn");
    } else {
        model->AddComponent<FigureChangeHelper>()->Owner = couple;
    }
    auto* body = root->AddComponent<platform::Rigidbody>();
    // A kinematic body is moved by code and not by the physics step, so collisions cannot push a
    // couple off its lane.
    body->SetIsKinematic(true);
    root->AddComponent<platform::BoxCollider>()->SetSize(Vector3(1, 2, 0.6f));
    return couple;
}

// The markers and both couples are created inside one construction bracket, and the frame after it
// runs the Start hooks. Finish positions are all offsets from FinishZ, so moving the finish moves
// the whole end area with it.
void PlayFixture::BuildLevel() {
    platform::SceneManager::BeginConstruction();
    Node::Create("DestinationPos")->SetPosition(Vector3(0, 0, FinishZ));
    Node::Create("ExtendStartPoint")->SetPosition(Vector3(-1, 0, FinishZ + 4));
    Node::Create("PlayerOverPos")->SetPosition(Vector3(-2, 0, FinishZ + 6));
    Node::Create("NpcOverPos")->SetPosition(Vector3(2, 0, FinishZ + 6));
    Node::Create("OverCameraPos")->SetPosition(Vector3(0, 3, FinishZ + 12));
    Node::Create("TimeLineRoot");
    if (GameLogic::IsSpecialLevel) {
        // The hand bags are scene objects found by tag; they exist before the couples look for them.
        for (const char* tag : {"PlayerHandBag", "NpcHandBag"}) Node::Create(tag)->SetTag(tag);
    }
    // The casts are valid because the flag alone decides which controller BuildCouple creates.
    player = static_cast<PlayerController*>(BuildCouple(true));
    npc = static_cast<NpcController*>(BuildCouple(false));
    platform::SceneManager::EndConstruction();
    Frames(1);  // Start hooks
    // Both timelines are cut to about a second: the winner's trigger fires at 0.5 s and the result
    // at 1 s. In the failed one IsPlayer is false, so the trigger is meant for the NPC. The files
    // are written before the directors below are given their paths.
    WriteResource("Timeline/Victory", R"({"Tracks": [{"Type": "Custom", "Clips": [
        {"Start": 0.5, "Duration": 0.1, "Type": "SetAniTriggerAsset", "TriggerName": "ToWin"},
        {"Start": 1, "Duration": 0.1, "Type": "PlayWinAsset", "Result": "Victory"}]}]})");
    WriteResource("Timeline/Failed", R"({"Tracks": [{"Type": "Custom", "Clips": [
        {"Start": 0, "Duration": 0.1, "Type": "OverLookAtAsset"},
        {"Start": 0.5, "Duration": 0.1, "Type": "SetAniTriggerAsset", "IsPlayer": false, "TriggerName": "ToWin"},
        {"Start": 1, "Duration": 0.1, "Type": "PlayWinAsset", "Result": "Failed"}]}]})");
    Node* root = platform::SceneManager::Find("TimeLineRoot");
    for (auto [name, asset] : {std::pair{"VictoryOverTimeLine", "Timeline/Victory"}, {"FailedOverTimeLine", "Timeline/Failed"}}) {
        auto* director = platform::Node::Create(name, root)->AddComponent<platform::PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(asset);
    }
}

void PlayFixture::StartGame() {
    // The flag is raised before the event goes out, so a listener that checks it finds the game
    // already started.
    GameLogic::GameToStart = true;
    EventListenerManager::SendEvent(ConstantDefine::START_GAME);
}

// Returns a pickup that does nothing yet: the caller adds the component that gives it an effect.
// The tag also names the node, so "Food" gives "FoodPickup". Its collider is a trigger, so it
// reports a touch without blocking the couple.
platform::Node* PlayFixture::MakePickup(const std::string& tag, const Vector3& position) {
    Node* node = Node::Create(tag + "Pickup");
    node->SetTag(tag);
    node->SetLayer(14);
    node->SetPosition(position);
    auto* collider = node->AddComponent<platform::BoxCollider>();
    collider->SetSize(Vector3(0.8f, 0.8f, 0.8f));
    collider->SetIsTrigger(true);
    return node;
}

// Moves the couple straight onto the pickup's x and z, at ground height whatever the pickup's own
// height, and leaves it there afterwards.
void PlayFixture::WalkInto(CharacterBaseController& couple, const Node& pickup) {
    const Vector3 at = pickup.Position();
    couple.GetNode()->SetPosition(Vector3(at.x, 0, at.z));
    Frames(3);  // at least one physics step, its contacts delivered
}

// Takes y from the bottom, as the camera reports it, and turns it into the pointer's y from the
// top: on the 960 high screen, 700 becomes 260. Press and release get a frame each, so a tap moves
// the game on by two frames.
void PlayFixture::TapScreen(float x, float yFromBottom) {
    const float y = static_cast<float>(platform::Device::ScreenHeight()) - yFromBottom;
    platform::Input::Feed({platform::PointerEvent::Kind::Press, x, y});
    Frames(1);
    platform::Input::Feed({platform::PointerEvent::Kind::Release, x, y});
    Frames(1);
}

// The point is projected through the camera as it stands now, so this needs a built level and a
// point in front of the camera.
void PlayFixture::TapWorld(const Vector3& world) {
    auto* camera = player->MainCamera->GetComponent<platform::Camera>();
    const Vector3 screen = camera->WorldToScreenPoint(world);
    TapScreen(screen.x, screen.y);
}

// Looks at layer 0, the only one the test controller has. The result is the name of the last
// trigger that took effect, such as "ToIdle", or an empty string when the couple has no animator.
std::string PlayFixture::StateOf(const CharacterBaseController& couple) {
    return couple.CharacterAnimator ? couple.CharacterAnimator->GetCurrentStateName(0) : "";
}

// Lists openings in order, repeats included. A window that has closed stays in the list, so ask
// UIManager::GetWindow whether one is still open.
std::vector<std::string> PlayFixture::Opened() {
    std::vector<std::string> names;
    for (const Opening& opening : gOpenings) names.push_back(opening.Name);
    return names;
}

}  // namespace playtest
