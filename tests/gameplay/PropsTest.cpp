// Result clips, spectators and self-removing effects.
#include "PlayFixture.h"

#include "gameplay/clips/ResultClips.h"
#include "gameplay/props/ParticleAutoRemove.h"
#include "gameplay/props/SpectatorController.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

class PropsTest : public PlayFixture {
protected:
    // The fixture must be set up before BuildLevel. No test here sends START_GAME, so clips and
    // props are checked on a level that has been built but not started.
    void SetUp() override {
        PlayFixture::SetUp();
        BuildLevel();
    }
};

TEST_F(PropsTest, TheWinTriggerOfAHeavenOrHellPlayerIsTheAngelOrDevilWinAndTheNpcsStaysPlain) {
    // Set directly, with no CHANGE_LEVEL event. Both clips ask for the same ToWin, so a difference
    // between the two states can only come from whose clip it is.
    GameLogic::CurrentLevelChangeType = LevelChangeType::Hell;
    SetAniTrigger forPlayer;
    forPlayer.TriggerName = "ToWin";
    SetAniTrigger forNpc;
    forNpc.IsPlayer = false;
    forNpc.TriggerName = "ToWin";
    forPlayer.OnClipStart({});
    forNpc.OnClipStart({});
    Frames(1);
    EXPECT_EQ(StateOf(*player), "ToAngelEvilWin");
    EXPECT_EQ(StateOf(*npc), "ToWin");

    PlayWin victory;
    victory.Result = "Victory";
    victory.OnClipStart({});
    // Opened holds a single entry below, so a result of "Draw" must open no window at all.
    PlayWin other;
    other.Result = "Draw";
    other.OnClipStart({});
    Frames(1);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"SuccessView"}));
    EXPECT_EQ(StateOf(*player), "ToAngelEvilWin") << "a normal level's victory clip changes no animation";
}

TEST_F(PropsTest, SpectatorsWatchThePlayerUntilToldToStopAndEffectsLeaveAfterTwoSeconds) {
    Node* fan = Node::Create("Fan");
    fan->SetPosition(Vector3(5, 0, 10));
    fan->AddComponent<SpectatorController>();
    Node* effect = Node::Create("Sparkle");
    effect->AddComponent<ParticleAutoRemove>();
    // The handle turns false once the node is destroyed, so it can still be tested at the end,
    // when the raw effect pointer would dangle.
    platform::Handle<Node> sparkle(effect);
    Frames(1);
    const Vector3 toPlayer = (player->GetNode()->Position() - fan->Position()).Normalized();
    EXPECT_GT(Vector3::Dot(fan->Forward(), toPlayer), 0.999f);
    OverLookAt().OnClipStart({});
    // The direction was taken once, from about (-6.5, 0, -10). With the player now at z = 25, a
    // fan still following would give a dot product near -0.55, so the check below can't pass by
    // accident.
    player->GetNode()->SetPosition(Vector3(-1.5f, 0, 25));
    // With the first frame this makes 115 frames, about 1.92 s, just short of the two-second
    // removal. The 0.2 s further down brings it to 127 frames, about 2.12 s.
    Seconds(1.9);
    EXPECT_GT(Vector3::Dot(fan->Forward(), toPlayer), 0.999f) << "it keeps its last facing";
    EXPECT_TRUE(sparkle);
    Seconds(0.2);
    EXPECT_FALSE(sparkle);
}

}  // namespace
}  // namespace playtest
