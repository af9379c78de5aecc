/*
 * Drives the sound engine through its static calls and checks the channels, audio sources, log
 * lines and stored preferences that result. Most tests start an engine through the fixture, play
 * sounds built by a small helper, advance the game by frames or seconds and then look at the
 * engine's channel map or its music source. Effect ids are the keys of that map, so a channel that
 * is taken over for a new sound disappears under its old id. The last two tests also depend on
 * real time, because a worker thread or the audio device has to make progress between frames.
 */
#include "audio/PXSound2D.h"
#include "audio/SoundListener.h"
#include "audio/SoundSource.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Node.h"

#include "audio/SoundWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using MOSSA::SoundBaseInfo;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Full volume is set explicitly, so the volume checks below can expect 1; a test that needs fades,
// loops or exclusions changes the returned record.
SoundBaseInfo Sound(std::string key, std::string name, std::string playMode = "") {
    SoundBaseInfo st;
    st.Key = std::move(key);
    st.Name = std::move(name);
    st.PlayMode = std::move(playMode);
    st.Volume = 1;
    return st;
}

// Gives an empty string when the id has no channel, the channel has no source or the source has no
// clip, so a refused play (-1) shows up as a wrong name and not as a crash.
std::string ClipOf(int effectId) {
    const PXSound2D::PlayingEffectInfo* channel = PXSound2D::FindEffect(effectId);
    return channel && channel->Source && channel->Source->Clip() ? channel->Source->Clip()->Name() : "";
}

// On the engine's own node this count includes the music source, one more than the effect
// channels.
int SourcesOn(const platform::Node& node) {
    return int(node.GetComponents<SoundSource>().size());
}

// A component to host routines, as the game's callers do.
class Host : public platform::Component {};

}  // namespace

using PXSound2DTest = SoundWorld;

// No engine is started here, so each static call has to cope with a missing instance. A play
// answers -1, the stops and the music calls simply return, and the two fade calls leave a warning.
// The log is captured only from the fade calls on.
TEST_F(PXSound2DTest, WithoutEngineNothingStartsAndNothingBreaks) {
    EXPECT_EQ(PXSound2D::PlaySoundEffect(Sound("Common:hit", "hit")), -1);
    EXPECT_FALSE(PXSound2D::IsPlaySoundEffect("Common:hit"));
    PXSound2D::StopAllEffect(true);
    PXSound2D::PlayBackgroundMusic("bg", Sound("bg", "bg"));
    PXSound2D::StopBackgroundMusic();
    LogCapture log;
    PXSound2D::SetBackgroundFade(true, 0.5f, 0);
    PXSound2D::RemoveBackgroundFade();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetBackgroundFade instance is null"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RemoveBackgroundFade instance is null"));
}

// The one-shot between the plays uses up no number: the ids run 1025, 1026, then 1027. The last
// play finds an ended channel after half a second, so there are still two channels, and the one
// that was 1025 is now filed under 1027.
TEST_F(PXSound2DTest, EffectIdsStartAt1025AndGrowWithEveryPlay) {
    PXSound2D& engine = StartEngine();
    EXPECT_EQ(PXSound2D::PlaySoundEffect(Sound("a", "hit")), 1025);
    EXPECT_EQ(PXSound2D::PlaySoundEffect(Sound("b", "hit")), 1026);
    EXPECT_EQ(PXSound2D::PlaySoundEffect(Sound("a", "hit"), true, -1), -1);  // one-shots have no id
    RunSeconds(0.5);
    EXPECT_EQ(PXSound2D::PlaySoundEffect(Sound("a", "hit")), 1027);  // a reused channel, a new id
    EXPECT_EQ(engine.Channels().size(), 2u);
    EXPECT_FALSE(engine.Channels().contains(1025));
    EXPECT_TRUE(PXSound2D::IsPlaySoundEffect("a"));
}

// A channel can be taken over when it is silent, not paused and at least a tenth of a second old.
// The test breaks one of these conditions at a time and watches whether the map grows or an old id
// vanishes.
TEST_F(PXSound2DTest, ChannelsAreReusedOnlyWhenIdleAndOlderThanATenth) {
    PXSound2D& engine = StartEngine();
    const int first = PXSound2D::PlaySoundEffect(Sound("a", "button"));
    RunFrames(5);  // "button" (0.12 s) still plays
    // Stops at once, without a fade, so from here on only the channel's age can keep it from being
    // reused.
    PXSound2D::StopEffect(first, true);
    EXPECT_TRUE(engine.Channels().contains(first));  // pooled: stopped, kept
    const int second = PXSound2D::PlaySoundEffect(Sound("b", "button"));
    EXPECT_EQ(engine.Channels().size(), 2u) << "a channel younger than 0.1 s is never taken as idle";
    RunSeconds(0.3);
    // Both channels are silent and old enough by now; the one with the lower id is taken, so the
    // second id survives.
    const int third = PXSound2D::PlaySoundEffect(Sound("c", "hit"));
    EXPECT_EQ(engine.Channels().size(), 2u);
    EXPECT_FALSE(engine.Channels().contains(first));
    EXPECT_TRUE(engine.Channels().contains(second));
    EXPECT_EQ(ClipOf(third), "hit");
    // Paused channels are not idle either.
    RunSeconds(0.5);
    // The hit has had the same half second after which the id test reuses its channel, so it is
    // the pause that protects this one and sends the next sound to the other channel.
    PXSound2D::PauseEffect(third);
    PXSound2D::PlaySoundEffect(Sound("d", "hit"));
    EXPECT_TRUE(engine.Channels().contains(third));
    EXPECT_TRUE(engine.Channels().at(third).IsPause);
}

// The first two channels belong to the pool and stay for good, while a third lives only until a
// sweep finds it finished. Its source component has to go with it, or the node would collect one
// more for each burst of sounds.
TEST_F(PXSound2DTest, ThreeTogetherUseThreeChannelsAndTheSweepKeepsThePooledTwo) {
    PXSound2D& engine = StartEngine();
    const int a = PXSound2D::PlaySoundEffect(Sound("a", "hit"));
    const int b = PXSound2D::PlaySoundEffect(Sound("b", "hit"));
    const int c = PXSound2D::PlaySoundEffect(Sound("c", "hit"));
    EXPECT_TRUE(engine.Channels().at(a).IsInPool);
    EXPECT_TRUE(engine.Channels().at(b).IsInPool);
    EXPECT_FALSE(engine.Channels().at(c).IsInPool);
    platform::Node& node = *engine.GetNode();
    const int sourcesWithChannels = SourcesOn(node);  // three channels and the music channel
    EXPECT_EQ(sourcesWithChannels, 4);
    RunSeconds(1.2);  // all ended; the sweep at 1 s after start took the third
    EXPECT_EQ(engine.Channels().size(), 2u);
    EXPECT_FALSE(engine.Channels().contains(c));
    // Two pooled channels and the music channel are left.
    EXPECT_EQ(SourcesOn(node), 3);
    RunSeconds(2);  // two channels are never swept
    EXPECT_EQ(engine.Channels().size(), 2u);
}

TEST_F(PXSound2DTest, AStopWithFadeFadesOverTheSoundsOwnTimeThenStops) {
    PXSound2D& engine = StartEngine();
    SoundBaseInfo st = Sound("loop", "hit");
    // The loop keeps the clip from ending by itself, so a silent source at the end can only come
    // from the stop.
    st.IsLoop = true;
    st.FadeOutTime = 0.5f;
    const int id = PXSound2D::PlaySoundEffect(st);
    RunFrames(2);
    // Holding this reference past the stop relies on the channel being pooled, since the sweep
    // removes the source of an extra one.
    SoundSource& source = *engine.Channels().at(id).Source;
    EXPECT_FLOAT_EQ(source.Volume(), 1);
    PXSound2D::StopEffect(id, false);
    RunSeconds(0.25);
    EXPECT_TRUE(source.IsPlaying());
    // Half of the 0.5 s fade has passed, so a straight fade stands near 0.5; the wide bounds allow
    // for frame steps.
    EXPECT_LT(source.Volume(), 0.75f);
    EXPECT_GT(source.Volume(), 0.25f);
    // Brings the total to 0.6 s, just beyond the end of the fade.
    RunSeconds(0.35);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_TRUE(engine.Channels().contains(id));  // pooled
}

// The exclusion list is checked before the stop list takes effect. A refused sound must therefore
// leave the other one playing, or a play that never starts would still silence something.
TEST_F(PXSound2DTest, ExclusionRefusesWithoutStoppingTheStopList) {
    StartEngine();
    PXSound2D::PlaySoundEffect(Sound("long", "cheer"));
    const int other = PXSound2D::PlaySoundEffect(Sound("other", "cheer"));
    SoundBaseInfo st = Sound("refused", "hit");
    // Ids are separated by commas, and one that is playing is enough to refuse: the first matches
    // nothing, the second is the cheer started above.
    st.MutexSoundID = "missing,long";
    st.MutexAndStopSoundID = "other";
    LogCapture log;
    EXPECT_EQ(PXSound2D::PlaySoundEffect(st), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "播放声音失败[被互斥掉了!]: refused"));
    EXPECT_TRUE(PXSound2D::IsPlaying(other));
    // Once the excluding sound ended, the play goes through and stops its stop list first.
    PXSound2D::StopSoundEffect("long");
    EXPECT_GT(PXSound2D::PlaySoundEffect(st), 0);
    EXPECT_FALSE(PXSound2D::IsPlaying(other));
}

// Here the order is the other way round from an exclusion: the stop list is carried out first, and
// only then does the mute switch turn the play down with -1.
TEST_F(PXSound2DTest, AMutedPlayStillStopsItsStopList) {
    StartEngine();
    const int other = PXSound2D::PlaySoundEffect(Sound("other", "cheer"));
    PXSound2D::SetMuteSoundEffect(true);
    SoundBaseInfo st = Sound("muted", "hit");
    st.MutexAndStopSoundID = "other";
    EXPECT_EQ(PXSound2D::PlaySoundEffect(st), -1);
    EXPECT_FALSE(PXSound2D::IsPlaying(other));
    EXPECT_FALSE(PXSound2D::IsPlaySoundEffect("muted"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("isSound2DMuteSoundEffect"), 1);
}

// Colons in the name separate the clips to choose from, and the play mode decides which one a play
// without an index takes.
TEST_F(PXSound2DTest, ClipChoiceModes) {
    StartEngine();
    // Runs no frames between the plays, so each clip is read while its channel still holds it.
    auto sequence = [](const SoundBaseInfo& st, int plays) {
        std::vector<std::string> clips;
        for (int i = 0; i < plays; ++i)
            clips.push_back(ClipOf(PXSound2D::PlaySoundEffect(st)));
        return clips;
    };
    // Without repeats two entries alternate after the first random choice.
    const auto alternating = sequence(Sound("norep", "hit:gold", "NoRepetitionRandom"), 6);
    for (std::size_t i = 1; i < alternating.size(); ++i)
        EXPECT_NE(alternating[i], alternating[i - 1]);

    // Sequential: a cycle from a random start; an index in range overrides it without moving it on.
    const SoundBaseInfo cycle = Sound("seq", "hit:gold:throw", "Sequential");
    // The first play reveals the random start, from which the rest of the cycle can be predicted.
    const auto first = sequence(cycle, 1)[0];
    EXPECT_EQ(ClipOf(PXSound2D::PlaySoundEffect(cycle, 2)), "throw");
    const std::vector<std::string> order{"hit", "gold", "throw"};
    const auto start = std::find(order.begin(), order.end(), first) - order.begin();
    // If the cycle began with gold (1), the next three are (1+1+0)%3 = 2, throw, then 0, hit, then
    // 1, gold. Had the play with index 2 moved the cycle on, they would begin with hit.
    const auto next = sequence(cycle, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(next[std::size_t(i)], order[std::size_t((start + 1 + i) % 3)]);

    // One entry ignores mode and index.
    EXPECT_EQ(ClipOf(PXSound2D::PlaySoundEffect(Sound("one", "gold", "NoRepetitionRandom"), 5)), "gold");

    // An empty entry between two colons fails by name.
    LogCapture log;
    // Index 1 picks the empty middle entry, which is kept as an entry and not skipped in favour of
    // gold.
    EXPECT_EQ(PXSound2D::PlaySoundEffect(Sound("gap", "hit::gold"), 1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "没有指定的音效资源-播放失败:gap"));
    EXPECT_EQ(PXSound2D::PlaySoundEffect(Sound("none", "nosuchclip")), -1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "未找到  Audio Clip :Audio/English/nosuchclip 和 Audio/nosuchclip"));
}

// Asking for the music that is already playing must change nothing: no restart, no new volume and
// no log line. Only after a stop does the same name start it again.
TEST_F(PXSound2DTest, BackgroundMusicIsNotRestartedAndStopsOnce) {
    PXSound2D& engine = StartEngine();
    SoundSource& music = *engine.BackgroundSource();
    LogCapture log;
    SoundBaseInfo st = Sound("bg", "bg");
    st.FadeInTime = 0.2f;
    PXSound2D::PlayBackgroundMusic("bg", st);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "PlayBackgroundMusic Audio/bg"));
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(music.Volume(), 1);
    const float played = music.Time();
    // Cleared so that the empty log below speaks for the repeated call alone.
    log.Clear();
    SoundBaseInfo other = st;
    other.Volume = 0.3f;
    PXSound2D::PlayBackgroundMusic("bg", other);
    RunFrames(3);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_GT(music.Time(), played);
    EXPECT_FLOAT_EQ(music.Volume(), 1);

    // An unknown clip is reported, and the current music plays on because it is not stopped first.
    PXSound2D::PlayBackgroundMusic("nosuchmusic", st);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "PXSound2D: not found audio clip nosuchmusic"));
    EXPECT_TRUE(music.IsPlaying());

    PXSound2D::StopBackgroundMusic();
    PXSound2D::StopBackgroundMusic();
    RunFrames(2);
    EXPECT_FALSE(music.IsPlaying());
    // Stopped music starts again, from the beginning.
    PXSound2D::PlayBackgroundMusic("bg", st);
    RunFrames(2);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_LT(music.Time(), 0.1f);
}

// The stop begins a 0.3 s fade that would end in silence. The new start has to call that off;
// running 0.5 s goes past the moment when a leftover fade would stop the music.
TEST_F(PXSound2DTest, MusicStartedRightAfterAStopKeepsPlaying) {
    PXSound2D& engine = StartEngine();
    SoundBaseInfo st = Sound("bg", "bg");
    st.FadeOutTime = 0.3f;
    PXSound2D::PlayBackgroundMusic("bg", st);
    RunFrames(2);
    PXSound2D::StopBackgroundMusic();
    PXSound2D::PlayBackgroundMusic("bg", st);
    RunSeconds(0.5);
    EXPECT_TRUE(engine.BackgroundSource()->IsPlaying());
}

TEST_F(PXSound2DTest, FadePauseRestoresTheVolumeAndFadeResumeComesBack) {
    PXSound2D& engine = StartEngine();
    SoundSource& music = *engine.BackgroundSource();
    SoundBaseInfo st = Sound("bg", "bg");
    st.Volume = 0.8f;
    st.FadeOutTime = 0.25f;
    PXSound2D::PlayBackgroundMusic("bg", st);
    RunFrames(2);
    // Zero stands for no time of its own, so the 0.25 s set above applies: still fading after 0.1
    // s, paused after 0.3 s.
    PXSound2D::FadePauseBackgroundMusic(0);  // the music's own fade-out time
    RunSeconds(0.1);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_LT(music.Volume(), 0.8f);
    RunSeconds(0.2);
    EXPECT_FALSE(music.IsPlaying());
    // The volume is put back once the music is paused, so whoever reads it later does not find the
    // faded value.
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    const float pausedAt = music.Time();

    PXSound2D::FadeResumeBackgroundMusic(0.2f);
    // No frame has run yet: the resume drops the volume to 0 at once and climbs from there, which
    // avoids a burst at full volume.
    EXPECT_FLOAT_EQ(music.Volume(), 0);
    RunSeconds(0.3);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    EXPECT_GT(music.Time(), pausedAt);

    // A resume that cuts a pause fade short still aims at the volume before the pause.
    PXSound2D::FadePauseBackgroundMusic(0.5f);
    RunSeconds(0.2);
    // After 0.2 s of a straight 0.5 s fade the volume would be about 0.48. Taking that as the
    // target would leave the music quieter after each interrupted pause.
    PXSound2D::FadeResumeBackgroundMusic(0.1f);
    RunSeconds(0.5);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
}

// The first argument chooses the form: false muffles the music with a low-pass filter, true lowers
// its volume. Removing the fade undoes both, and it always writes the remembered volume back.
TEST_F(PXSound2DTest, MuffleAndVolumeModeOfTheBackgroundFade) {
    PXSound2D& engine = StartEngine();
    SoundSource& music = *engine.BackgroundSource();
    music.SetVolume(0.9f);
    PXSound2D::SetBackgroundFade(false, 0.1f, 300);
    EXPECT_TRUE(music.LowPass());
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(music.LowPassCutoff(), 800);
    EXPECT_FLOAT_EQ(music.Volume(), 0.9f);  // this form leaves the volume
    PXSound2D::RemoveBackgroundFade();      // no volume-mode fade before: the remembered volume is 0
    EXPECT_FALSE(music.LowPass());
    EXPECT_FLOAT_EQ(music.Volume(), 0);

    // Needed because the removal above left the volume at 0. The volume form remembers this 0.7
    // before it sets 0.2, both without a frame in between.
    music.SetVolume(0.7f);
    PXSound2D::SetBackgroundFade(true, 0.2f, 0);
    EXPECT_FLOAT_EQ(music.Volume(), 0.2f);
    PXSound2D::RemoveBackgroundFade();
    EXPECT_FLOAT_EQ(music.Volume(), 0.7f);
}

TEST_F(PXSound2DTest, MuteSwitchesArePersistedAndKeptApart) {
    // Stored before the engine starts, since the start is when the saved switch reaches the music
    // source.
    platform::PlayerPrefs::SetInt("isSound2DMuteBackground", 1);
    PXSound2D& engine = StartEngine();
    EXPECT_TRUE(engine.BackgroundSource()->Mute());
    std::vector<bool> told;
    const int id = PXSound2D::AddOnMuteCallback([&told](bool mute) { told.push_back(mute); });
    PXSound2D::SetMute(true);
    EXPECT_FLOAT_EQ(platform::AudioListener::Volume(), 0);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("isSound2DMute"), 1);
    // The overall mute works on the listener's volume, so the separate switches for effects and
    // music keep their own values.
    EXPECT_FALSE(PXSound2D::MuteSoundEffect());
    EXPECT_TRUE(PXSound2D::MuteBackground());
    // Removed before the unmute, so the list holds the one call with true.
    PXSound2D::RemoveOnMuteCallback(id);
    PXSound2D::SetMute(false);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(platform::AudioListener::Volume(), 1);
    PXSound2D::SetMuteBackground(false);
    EXPECT_FALSE(engine.BackgroundSource()->Mute());
    // The default of -1 tells a stored 0 from an entry that is not there.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("isSound2DMuteBackground", -1), 0);
}

// The first engine remains the instance, and the second adds neither sources nor a listener to its
// node, so a duplicate in a scene cannot double the sound.
TEST_F(PXSound2DTest, ASecondEngineStaysInert) {
    PXSound2D& engine = StartEngine();
    platform::Node* other = platform::Node::Create("Other");
    other->AddComponent<PXSound2D>();
    RunFrames(1);
    EXPECT_EQ(PXSound2D::Instance(), &engine);
    EXPECT_EQ(SourcesOn(*other), 0);
    EXPECT_EQ(other->GetComponent<SoundListener>(), nullptr);
    PXSound2D::RemoveAudioListener();
    RunFrames(1);
    EXPECT_EQ(engine.GetNode()->GetComponent<SoundListener>(), nullptr);
    PXSound2D::CreateAudioListener();
    EXPECT_NE(engine.Listener(), nullptr);
}

TEST_F(PXSound2DTest, PositionalEffectsPlayOnTheirNode) {
    StartEngine();
    platform::Node& car = *platform::Node::Create("Car");
    car.SetPosition({0, 0, 30});
    SoundBaseInfo st = Sound("car", "cheer");
    st.Volume = 0.5f;
    PXSound2D::PlaySoundEffect3D(car, st, 10, 50, 0);
    ASSERT_EQ(SourcesOn(car), 1);
    SoundSource& source = *car.GetComponent<SoundSource>();
    RunFrames(1);
    EXPECT_TRUE(source.IsPlaying());
    // The gain is (50 - 30) / (50 - 10) = 0.5. The sound's own volume is also 0.5 but is not part
    // of it, or this would read 0.25.
    EXPECT_FLOAT_EQ(source.DistanceGain(), 0.5f);      // 30 between 10 and 50, heard from the engine's node
    PXSound2D::PlaySoundEffect3D(car, st, 10, 50, 0);  // index 0 exists now: the same source
    EXPECT_EQ(SourcesOn(car), 1);
    // There is no source at index 3, so nothing stops; -1 below names no single index and does
    // reach the source.
    PXSound2D::StopSoundEffect3D(car, 3);
    EXPECT_TRUE(source.IsPlaying());
    PXSound2D::StopSoundEffect3D(car, -1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(PXSound2DTest, SteppedLoadersWaitForTheSamples) {
    StartEngine();
    Host& host = *platform::Node::Create("Host")->AddComponent<Host>();
    LogCapture log;
    platform::Resources::ClearCache();  // fresh, unloaded clips
    platform::Routines::Start(host, PXSound2D::PlaySoundEffectAsync(Sound("async", "win")));
    // No frame has run since the start, so the routine runs up to its first wait inside Start.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Try Loading Data: Unloaded  name: win"));
    SoundBaseInfo music = Sound("bg", "bg");
    platform::Routines::Start(host, PXSound2D::PlayBackgroundAsync(music));
    // The samples decode on a worker thread, so the frames wait in real time.
    auto runUntil = [](auto condition) {
        // The limit ends the wait quietly when the condition never comes true, which is why the
        // checks after each wait test the result again.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            RunFrames(1);
        }
    };
    runUntil([] { return PXSound2D::IsPlaySoundEffect("async"); });
    EXPECT_TRUE(PXSound2D::IsPlaySoundEffect("async"));
    runUntil([] { return PXSound2D::Instance()->BackgroundSource()->IsPlaying(); });
    EXPECT_TRUE(log.Contains(LogLevel::Info, "PlayBackgroundMusic Audio/bg"));
    EXPECT_TRUE(PXSound2D::Instance()->BackgroundSource()->IsPlaying());
}

// The real output: SDL's dummy driver mixes on its own thread and the clip ends in real time.
TEST_F(PXSound2DTest, PlaysThroughTheSdlDevice) {
    platform::AudioDeviceOptions options;
    options.Kind = platform::AudioDeviceKind::Sdl;
    options.Driver = "dummy";
    // Stops the test if another kind of output was opened, because the rest would then not
    // exercise SDL's mixing thread.
    ASSERT_EQ(platform::AudioDevice::Open(options), platform::AudioDeviceKind::Sdl);
    StartEngine();
    const int id = PXSound2D::PlaySoundEffect(Sound("button", "button"));
    RunFrames(1);
    EXPECT_TRUE(PXSound2D::IsPlaying(id));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Frames alone do not move this clip on, so each round also sleeps; the deadline turns a stuck
    // device into a failed check instead of a hang.
    while (PXSound2D::IsPlaying(id) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        RunFrames(1);
    }
    EXPECT_FALSE(PXSound2D::IsPlaying(id));
}
