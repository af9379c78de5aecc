#pragma once
// Shared set-up of the content service tests: a private data folder and preference store, network
// reported as reachable, fresh service state, and frame pumping with a real-time pause per frame.
#include "content/ContentSettings.h"
#include "content/ResManager.h"
#include "content/WebResDataManager.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

class ContentFixture : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform::Device::Reset();
        platform::Device::SetInternetReachabilityOverride(
            platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::Paths::SetDataFolder(data.Path());
        platform::PlayerPrefs::Open(data / "prefs.db");
        ResManager::Shutdown();
        WebResDataManager::ClearRes();
        ContentSettings::SetApplicationId("com.test.lovetrack");
        ContentSettings::SetAppVersion("");
    }
    void TearDown() override {
        WorldTest::TearDown();
        ResManager::Shutdown();
        platform::PlayerPrefs::Close();
        platform::Device::Reset();
        ContentSettings::SetConfigServerUrl("");
        ContentSettings::SetApplicationId("");
    }

    /// Runs frames (1/60 s each, with a short real pause for the servers) until done() or the frame limit.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            platform::Engine::RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            platform::Engine::RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    testsupport::TempDir data;
};
