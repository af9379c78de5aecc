/*
 * Plays sounds by key through the helper classes and then looks at the engine beneath them: which
 * effects are playing, where the music stands and what was logged. The fixture starts an engine
 * for a test and clears the static ids and music flags that would otherwise leak in from the test
 * before. Tests run frames or seconds between a call and its check, since sounds end and music
 * pauses as the engine advances.
 */
#include "audio/PXSound2D.h"
#include "audio/SoundSource.h"
#include "core/define/Common.h"
#include "core/helper/CommonHelper.h"
#include "core/sound/ButtonSoundEffect.h"
#include "core/sound/Voice.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

#include "audio/SoundWorld.h"

#include <gtest/gtest.h>

using platform::LogCapture;
using platform::LogLevel;

namespace {

class SoundLayerTest : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        // The ids are static and belong to an engine that an earlier test used.
        Common::s_soundIds.clear();
        Voice::BgMusicName = "Common:bg";
        Voice::IsPlayingBackMusic = Voice::IsPauseBackMusic = false;
        music_ = StartEngine().BackgroundSource();
    }

    // Taken from the engine started in SetUp and not renewed when a test starts another one.
    SoundSource* music_ = nullptr;
};

}  // namespace

TEST_F(SoundLayerTest, SelfExcludingSoundsRefuseWhileTheyPlayAndOthersOverlap) {
    LogCapture log;
    EXPECT_GT(Common::PlaySoundEffect("Common:gold"), 0);
    // After six frames the sound is still running, so the second request gets -1. The later wait
    // of 0.4 s outlasts it and the key is free again.
    RunFrames(6);  // "gold" lasts 0.32 s
    EXPECT_EQ(Common::PlaySoundEffect("Common:gold"), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "播放声音失败[被互斥掉了!]: Common:gold"));
    RunSeconds(0.4);
    EXPECT_GT(Common::PlaySoundEffect("Common:gold"), 0);

    const int first = Common::PlaySoundEffect("Common:hit");
    const int second = Common::PlaySoundEffect("Common:hit");
    EXPECT_TRUE(PXSound2D::IsPlaying(first));
    EXPECT_TRUE(PXSound2D::IsPlaying(second));
    EXPECT_FLOAT_EQ(PXSound2D::FindEffect(second)->SoundInfo.Volume, 0.6f);

    // This helper takes the bare name without "Common:". With two hits running it stops the later
    // one, and the first plays on.
    CommonHelper::StopAudio("hit");
    EXPECT_FALSE(PXSound2D::IsPlaying(second));
    EXPECT_TRUE(PXSound2D::IsPlaying(first));

    // An unknown key returns the same -1 as an excluded sound; the log tells them apart.
    EXPECT_EQ(Common::PlaySoundEffect("Common:nope"), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not found SoundEffect key:Common:nope"));
}

TEST_F(SoundLayerTest, EffectsSwitchedOffStartNothing) {
    Voice::SetVoice(false);
    EXPECT_EQ(platform::PlayerPrefs::GetString("GameSetting_voice"), "0");
    LogCapture log;
    CommonHelper::PlayAudio("cheer");
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:cheer"));
    EXPECT_TRUE(PXSound2D::Instance()->Channels().empty());
    // A switched-off effect leaves no log line, unlike an excluded one.
    EXPECT_TRUE(log.Lines().empty());

    Voice::SetVoice(true);
    CommonHelper::PlayAudio("cheer");
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:cheer"));
}

TEST_F(SoundLayerTest, MusicSwitchPausesAndResumesFromTheSamePlace) {
    Voice::PlayBgMusic();
    RunSeconds(0.5);
    EXPECT_TRUE(music_->IsPlaying());
    EXPECT_EQ(music_->Clip()->Name(), "bg");
    Voice::SetMusic(false, true);
    RunFrames(1);
    EXPECT_FALSE(music_->IsPlaying());
    // The position must survive the pause, as the resumed music is compared with it. Half a second
    // was played, hence the bound of 0.4.
    const float pausedAt = music_->Time();
    EXPECT_GT(pausedAt, 0.4f);
    Voice::PlayBgMusic();  // the switch is off
    EXPECT_FALSE(music_->IsPlaying());
    Voice::SetMusic(true, true);
    RunFrames(1);
    EXPECT_TRUE(music_->IsPlaying());
    EXPECT_GE(music_->Time(), pausedAt);
}

TEST_F(SoundLayerTest, MusicSwitchedOnLaterStartsTheMusic) {
    // Written straight to the preferences, so the music has never started when the switch goes on;
    // SetMusic has to start it, not resume it.
    platform::PlayerPrefs::SetString("GameSetting_music", "0");
    Voice::PlayBgMusic();
    RunFrames(2);
    EXPECT_FALSE(music_->IsPlaying());
    Voice::SetMusic(true, true);
    RunFrames(2);
    EXPECT_TRUE(music_->IsPlaying());
    EXPECT_TRUE(Voice::IsPlayingBackMusic);
}

TEST_F(SoundLayerTest, ResultScreenStopsTheMusicAndStartsItAgainFromTheBeginning) {
    Voice::PlayBgMusic();
    RunSeconds(1);
    Voice::StopBackMusic();  // the win screen opens
    CommonHelper::PlayAudio("win");
    RunFrames(2);
    EXPECT_FALSE(music_->IsPlaying());
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:win"));
    CommonHelper::StopAudio("win");  // and closes
    Voice::PlayBgMusic();
    RunFrames(2);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:win"));
    EXPECT_TRUE(music_->IsPlaying());
    // A full second was played before the stop, so a time below 0.1 can only come from a new start
    // and not from a resume.
    EXPECT_LT(music_->Time(), 0.1f);
}

TEST_F(SoundLayerTest, ButtonClickSoundByType) {
    struct Case {
        ButtonSoundEffect::ButtonType Type;
        bool Sounds;
    };
    const Case cases[] = {{ButtonSoundEffect::ButtonType::Voice, true},
                          {ButtonSoundEffect::ButtonType::ALL, true},
                          {ButtonSoundEffect::ButtonType::Shake, false},
                          {ButtonSoundEffect::ButtonType::None, false}};
    for (const Case& c : cases) {
        // Silences the click of the previous round, which could otherwise still be playing and
        // make a silent type look as if it sounded.
        PXSound2D::StopAllEffect(true);
        platform::Node* node = platform::Node::Create("Button");
        auto* button = node->AddComponent<platform::Button>();
        node->AddComponent<ButtonSoundEffect>()->type = c.Type;
        // The type is set before this frame, which lets the new components start before the click.
        RunFrames(1);
        button->OnClick.Invoke();
        EXPECT_EQ(Common::IsPlaySoundEffect("Common:button"), c.Sounds) << int(c.Type);
    }
}

// The effect ids of an engine that is gone mean nothing to the next one, which numbers its sounds afresh.
TEST_F(SoundLayerTest, KeysForgetTheEffectsOfAnEngineThatIsGone) {
    const int old = Common::PlaySoundEffect("Common:cheer");
    ASSERT_GT(old, 0);
    platform::SceneManager::Shutdown();
    RunFrames(1);
    StartEngine();
    const int fresh = Common::PlaySoundEffect("Common:hit");
    // Fatal, because the checks below prove something only when both ids are equal: a remembered
    // "cheer" id would then point at the new "hit", report it as playing and stop it.
    ASSERT_EQ(fresh, old) << "the new engine hands out the same first id";
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:cheer"));
    Common::StopSoundEffect("Common:cheer");
    EXPECT_TRUE(PXSound2D::IsPlaying(fresh)) << "stopping the old key leaves the new engine's sound alone";
}
