// The generated character content against what the game's code looks up: the couples' node paths,
// their animator's triggers and states, the body weight, and every pet, clothes pickup and preloaded
// template. Runs on the resources the build generated next to the program.
#include "core/CoreComponents.h"
#include "core/flow/GameLogic.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/PetTemplate.h"
#include "core/tables/SuitClothTemplate.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/figure/BodyChangeHelper.h"
#include "gameplay/pickup/ClothController.h"
#include "gameplay/pickup/PetController.h"
#include "gears/GearComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::LogCapture;
using platform::LogLevel;
using platform::Node;
using platform::Resources;

namespace {

// Both prefixes are paths relative to the couple's root and end in a slash, so a bone or prop name
// can be appended directly. The girl's skeleton hangs under Bip001, the boy's under Bip002 with
// numbered bone names.
const std::string GirlArm = "Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/";
const std::string BoyHand = "Model/Bip002/Bip001 Pelvis001/Bip001 Spine002/Bip001 Spine003/Bip001 R Clavicle001/"
                            "Bip001 R UpperArm001/Bip001 R Forearm001/Bip001 R Hand001/Point_R Hand001/";

// Loads the shipped prefabs and checks them against the names, ids and tags the game relies on.
// Most tests only read the shared templates returned by the loader, and the weight test creates
// its own instance because it changes the figure.
class CharacterContent : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneManager::Shutdown();
        // Dropping the cache makes every test read the prefabs from their files again, so
        // complaints logged while loading land in that test's own log capture.
        Resources::ClearCache();
        // The component types are registered before the first load, because the tests expect the
        // loaded nodes to carry them.
        platform::RenderComponents::Register();
        CoreComponents::Register();
        GameplayComponents::Register();
        GearComponents::Register();
    }
    void TearDown() override {
        platform::SceneManager::Shutdown();
        // The weight test switches this global on. Resetting it here keeps the following tests on
        // an ordinary level, even when an assertion ended the test early.
        GameLogic::IsSpecialLevel = false;
    }
    // A template loaded without a single complaint about its file.
    const Node* LoadClean(const std::string& path) {
        // The capture lives only as long as this call, so the lines examined belong to this one
        // load. A failure is recorded but does not stop the test: the result may be null, and
        // callers have to check it before use.
        LogCapture log;
        const Node* node = Resources::Load(path);
        EXPECT_TRUE(node) << path << " does not ship";
        for (const auto& line : log.Lines())
            if (line.Level != LogLevel::Info) ADD_FAILURE() << path << ": " << line.Text;
        return node;
    }
};

// One couple prefab with the paths, relative to its root, that must exist in it.
struct CoupleCase {
    std::string Prefab;
    std::vector<std::string> Paths;
};

// Lists the clothes nodes of both figures, man and woman in turn, 28 paths in all. Numbers are
// padded to two digits: slot 3 gives Role_Man03, slot 12 gives Role_Man12.
std::vector<std::string> SlotPaths() {
    std::vector<std::string> paths;
    for (int slot = 1; slot <= 14; ++slot) {
        // append, not operator+: g++ 12 at -O3 reports a false overlap for "literal" + std::string.
        std::string number = std::string(slot < 10 ? "0" : "").append(std::to_string(slot));
        paths.push_back(std::string("Model/Role_Man").append(number));
        paths.push_back(std::string("Model/Role_Woman").append(number));
    }
    return paths;
}

// Builds the expected paths of the four couples from shared parts, normal or special crossed with
// player or NPC, so a path needed by several couples is written once. Each prefab is then loaded
// and searched for its own list.
TEST_F(CharacterContent, EveryCoupleHasTheNodesTheGameLooksUp) {
    const std::vector<std::string> normal = {"EffectNode/Hate", "EffectNode/Love", "Car", "Bike", "PetPoint"};
    const std::vector<std::string> special = {
        "Rope", GirlArm + "Bip001 L Clavicle/Bip001 L UpperArm/Bip001 L Forearm/Bip001 L Hand/point_hand_l/Popcorn"};
    const std::vector<std::string> playerAll = {
        "MainCamera", "Finish_Love", BoyHand + "Flower", BoyHand + "Glass", BoyHand + "Ring",
        GirlArm + "Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand/Point_R Hand/Glass",
        "GirlDialog_1", "BoyDialog_1", "GirlDialog_4", "BoyDialog_4"};
    const std::vector<std::string> playerNormal = {"NormalHeartChange", "ParabolaNode/ParabolaControllerPoint",
                                                   "ParabolaNode/HitTarget", "ParabolaNode/PointList/Point0",
                                                   "ClickScreenShootPos"};
    const std::vector<std::string> npc = {"ShootOrigin", "RandomDir"};
    // The parts are passed by address to avoid copying the lists. That is fine because the named
    // vectors outlive the calls. The result begins with the nodes every couple has and ends with
    // the 28 clothes slots.
    auto join = [](std::vector<const std::vector<std::string>*> parts) {
        std::vector<std::string> all = {"Model", "HandPoint", "ProgressNode"};
        for (const auto* part : parts) all.insert(all.end(), part->begin(), part->end());
        std::vector<std::string> slots = SlotPaths();
        all.insert(all.end(), slots.begin(), slots.end());
        return all;
    };
    const CoupleCase cases[] = {
        {"Characters/Player_Normal", join({&normal, &playerAll, &playerNormal})},
        {"Characters/Player_Special", join({&special, &playerAll})},
        {"Characters/Npc_Normal", join({&normal, &npc})},
        {"Characters/Npc_Special", join({&special, &npc})},
    };
    for (const CoupleCase& c : cases) {
        SCOPED_TRACE(c.Prefab);
        const Node* couple = LoadClean(c.Prefab);
        // A couple that fails to load ends the whole test here, while missing paths are only
        // recorded, so one run names every gap in a prefab.
        ASSERT_TRUE(couple);
        for (const std::string& path : c.Paths) EXPECT_TRUE(couple->Find(path)) << "missing " << path;
        EXPECT_TRUE(couple->Find("Model")->GetComponent<platform::Animator>());
        // Dressed in the default outfits until the game dresses them: exactly one slot per figure shows.
        int shown = 0;
        // The sum runs over the slots of both figures together, which is why two active nodes are
        // expected and not one.
        for (const std::string& slot : SlotPaths()) shown += couple->Find(slot)->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 2);
    }
    // The prefab already passed the clean load in the loop, so a plain load is enough for the
    // details that only the player has.
    const Node* player = Resources::Load("Characters/Player_Normal");
    EXPECT_EQ(player->Find("MainCamera")->Tag(), "MainCamera");
    EXPECT_TRUE(player->Find("MainCamera")->GetComponent<platform::Camera>());
    auto* heart = player->Find("NormalHeartChange")->GetComponent<platform::MeshRenderer>();
    // The pointer and its material are tested first because the next line reads through both.
    ASSERT_TRUE(heart && heart->SharedMaterial);
    // Code that sets a shader property by name depends on the material having it, so the name is
    // part of the content's contract.
    EXPECT_TRUE(heart->SharedMaterial->HasProperty("_CutY"));
    // The bag sits somewhere below the root, so it is searched by name at any depth. The tag, not
    // the name, tells the player's bag from the NPC's.
    EXPECT_EQ(Resources::Load("Characters/Player_Special")->FindDeep("HandBag")->Tag(), "PlayerHandBag");
    EXPECT_EQ(Resources::Load("Characters/Npc_Special")->FindDeep("HandBag")->Tag(), "NpcHandBag");
}

// Collects the trigger and state names in two lists and looks each one up in the controller. A
// lookup returns -1 for an unknown name, so a renamed trigger or state shows up here instead of as
// a figure that silently fails to react.
TEST_F(CharacterContent, TheCouplesAnimatorKnowsEveryTriggerAndState) {
    const Node* couple = LoadClean("Characters/Npc_Normal");
    ASSERT_TRUE(couple);
    auto controller = couple->Find("Model")->GetComponent<platform::Animator>()->Controller();
    ASSERT_TRUE(controller);
    std::vector<std::string> triggers = {"RestoreWalk", "Fly", "ToIdle", "ToWin", "ToFail", "ToAngelEvilWalk",
                                         "ToAngelEvilWin", "ToHateBuff", "ToLoveBuff", "ChangeFat", "ToJumpRope",
                                         "PlayerThrow", "NpcThrow", "Look"};
    std::vector<std::string> states = {"winIdle", "Dress", "Idle"};
    // One walk for each love index, counted from one: index 0 uses To1 and index 11 uses To12.
    // Each trigger is checked together with the matching Action state.
    for (int n = 1; n <= 12; ++n) {
        triggers.push_back("To" + std::to_string(n));
        states.push_back("Action_" + std::to_string(n));
    }
    for (int n = 1; n <= 6; ++n) triggers.push_back("ToResult" + std::to_string(n));
    for (const std::string& trigger : triggers) EXPECT_NE(controller->TriggerIndex(trigger), -1) << trigger;
    // The first argument is the layer, so the states must be on the base layer and not merely
    // somewhere in the controller.
    for (const std::string& state : states) EXPECT_NE(controller->StateIndex(0, state), -1) << state;
    // This loop covers every state of the base layer, also those not listed above, because
    // entering a state without a clip would leave the figure with nothing to play.
    for (const auto& state : controller->Layers()[0].States) EXPECT_TRUE(state.Clip) << state.Name << " has no clip";
    auto rope = couple->FindDeep("Rope");
    EXPECT_FALSE(rope) << "the rope belongs to special levels";
    // The rope has an animator of its own, separate from the couple's, and its triggers are looked
    // up in that controller.
    auto ropeController = Resources::Load("Characters/Npc_Special")->Find("Rope")->GetComponent<platform::Animator>()
                              ->Controller();
    ASSERT_TRUE(ropeController);
    EXPECT_NE(ropeController->TriggerIndex("ToJump"), -1);
    EXPECT_NE(ropeController->TriggerIndex("Restore"), -1);
}

TEST_F(CharacterContent, WeightFattensAndSlimsTheSpecialFigures) {
    // The flag is set before the couple is created, so that code reading it during creation
    // already sees a special level.
    GameLogic::IsSpecialLevel = true;
    // An instance is used instead of the loaded template, since the weight changes below would
    // otherwise alter the template that later loads share.
    Node* couple = Resources::Instantiate("Characters/Npc_Special");
    ASSERT_TRUE(couple);
    auto* body = couple->Find("Model")->GetComponent<BodyChangeHelper>();
    ASSERT_TRUE(body);
    ASSERT_FALSE(body->ChangeSkinList.empty());
    EXPECT_EQ(body->ClothNodeList.size(), 28u) << "14 boy slots, then 14 girl slots";
    // The width the renderer draws: its mesh with blend shape 0 added at the renderer's weight.
    auto width = [](platform::SkinnedMeshRenderer* skin) {
        // Blend weights run from 0 to 100, so they are divided by 100 to scale the deltas. A
        // vertex at x = 1 with a delta of 0.8 is drawn at 1.4 for weight 50 and at 1.8 for weight
        // 100.
        const platform::Mesh* mesh = skin->SharedMesh();
        float t = skin->GetBlendShapeWeight(0) / 100, low = 0, high = 0;
        for (std::size_t v = 0; v < mesh->Vertices.size(); ++v) {
            // A mesh without blend shapes gets a delta of zero, which yields its plain width
            // instead of reading past an empty list.
            float delta = mesh->BlendShapes.empty() ? 0 : mesh->BlendShapes[0].DeltaVertices[v].x;
            float x = mesh->Vertices[v].x + delta * t;
            low = std::min(low, x);
            high = std::max(high, x);
        }
        return high - low;
    };
    platform::SkinnedMeshRenderer* torso = nullptr;
    // Entries can be empty handles, so each is tested before its node's name is read.
    for (const auto& skin : body->ChangeSkinList)
        if (skin && skin->GetNode()->Name() == "Torso") torso = skin.Get();
    ASSERT_TRUE(torso);
    // Changes of 1000 either way overshoot the limits on purpose, which pins the weight to its
    // lowest and then its highest value whatever it started at. The slim width has to be measured
    // before the second change.
    body->ChangeWeight(-1000);
    const float slim = width(torso);
    body->ChangeWeight(1000);
    // Comparing a ratio keeps the check independent of the size the mesh was modelled in.
    EXPECT_NEAR(width(torso) / slim, 1.8f, 0.01f) << "the full weight widens the torso to 1.8 times";
}

// Walks the game's own tables instead of a fixed list, so a new pet or cloth row is checked
// without touching this test. Bags and effects are listed by hand.
TEST_F(CharacterContent, EveryPetClothesPickupFigureAndPreloadedTemplateShips) {
    for (const PetTemplate& row : PetTemplate::Dic()) {
        SCOPED_TRACE(row.Prefab);
        const Node* pet = LoadClean("Pet/" + row.Prefab);
        // The failed load is already recorded, so the loop moves on and a single run reports every
        // missing pet.
        if (!pet) continue;
        // The id in the prefab and the key of its row are stored separately and must agree, or
        // picking up the pet would lead to another row. The key is text and has to be a number.
        EXPECT_EQ(pet->GetComponent<PetController>()->PetId, std::stoi(row.key));
        auto controller = pet->GetComponent<platform::Animator>()->Controller();
        ASSERT_TRUE(controller);
        EXPECT_NE(controller->TriggerIndex("ToWalk"), -1);
        EXPECT_NE(controller->TriggerIndex("ToIdle"), -1);
    }
    for (const ClothTemplate& row : ClothTemplate::Dic()) {
        // A row may have no prefab, which means there is no pickup on the track to check.
        if (row.Prefab.empty()) continue;
        SCOPED_TRACE(row.Prefab);
        const Node* cloth = LoadClean("SceneObj/Clothes/" + row.Prefab);
        if (!cloth) continue;
        EXPECT_EQ(cloth->Tag(), "Cloth");
        // The lookup follows the pickup's own suit id back into the suit table, and a null result
        // means the prefab names a suit that has no row.
        const SuitClothTemplate* suit = SuitClothTemplate::Tem(cloth->GetComponent<ClothController>()->SuitId);
        ASSERT_TRUE(suit);
        // Commas around both the list and the key make only whole ids match: key 2 is not found in
        // ",12,13," although the digit occurs there, but it is found in ",1,2,".
        EXPECT_NE(("," + suit->ClothIds + ",").find("," + row.key + ","), std::string::npos)
            << "its suit " << suit->key << " holds cloth " << row.key;
    }
    // For these figures it is enough that they exist and load without complaint, so the returned
    // node is not used.
    for (const char* figure : {"Characters/Preview_Boy", "Characters/Preview_Girl", "Characters/Preview_Couple",
                               "Characters/Spectator_1", "Characters/Spectator_4"})
        LoadClean(figure);
    for (const char* bag : {"SceneObj/Heart", "SceneObj/HandBag", "SceneObj/gold_heart", "SceneObj/fire_ball"}) {
        const Node* node = LoadClean(bag);
        if (node) {
            EXPECT_EQ(node->Tag(), "Bag") << bag;
        }
    }
    for (const char* effect : {"Effect_Hit", "Effect_Hit_2", "Effect_Eat", "Effect_Trap_2", "Ting01_T04",
                               "Emoji_Hate", "Emoji_Love", "Effect_Trap_10", "buff_aixin"}) {
        SCOPED_TRACE(effect);
        const Node* node = LoadClean(std::string("Particles/") + effect);
        if (!node) continue;
        // Effects are spawned and never cleaned up by the game: each must remove itself, soon.
        auto* particles = node->GetComponent<platform::ParticleSystem>();
        ASSERT_TRUE(particles);
        // The stop action only runs when the system stops, and a looping one never does, so both
        // settings are needed for the node to go away.
        EXPECT_EQ(particles->StopAction, platform::ParticleSystem::StopActionKind::Destroy);
        EXPECT_FALSE(particles->Looping);
        // A particle emitted at the very end of the duration still lives for its full lifetime, so
        // the sum bounds the effect's life. A duration of 1 with a lifetime of 0.5 just passes.
        EXPECT_LE(particles->Duration + particles->StartLifetime, 1.5f);
    }
}

}  // namespace
