#pragma once
// A headless world for sound tests: fixed 60 Hz frames, the null audio device, a preference store in a
// temporary folder and the game's synthesised clips ("button" 0.12 s, "throw" 0.22 s, "hit" 0.28 s,
// "gold" 0.32 s, "cheer" 1.5 s, "bg" 32 s).
#include "audio/PXSound2D.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

class SoundWorld : public testsupport::WorldTest {
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    SoundWorld() : WorldTest({.FrameSeconds = FrameTime}) {}

    void SetUp() override {
        WorldTest::SetUp();
        platform::Random::InitState(7);
        platform::AudioDeviceOptions options;
        options.Kind = platform::AudioDeviceKind::Null;
        platform::AudioDevice::Open(options);
        platform::AudioListener::SetVolume(1);
        ASSERT_TRUE(platform::PlayerPrefs::Open(prefsFolder_ / "prefs.db"));
        PXSound2D::Reset();
    }

    void TearDown() override {
        WorldTest::TearDown();
        PXSound2D::Reset();
        platform::PlayerPrefs::Close();
        platform::AudioDevice::Close();
    }

    /// The engine on its own node, as boot adds it; its creation hook has run.
    PXSound2D& StartEngine() {
        platform::Node* node = platform::Node::Create("PXSound2D");
        PXSound2D* engine = node->AddComponent<PXSound2D>();
        RunFrames(1);
        return *engine;
    }

    /// Frames as the main loop runs them: the engine's frame, then the audio device's.
    static void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            platform::Engine::RunFrame(FrameTime);
            platform::AudioDevice::Update(platform::Time::UnscaledDeltaTime());
        }
    }
    static void RunSeconds(double seconds) { RunFrames(int(seconds / FrameTime + 0.5)); }

    testsupport::TempDir prefsFolder_;
};
