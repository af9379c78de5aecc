#pragma once
// The ads layer over a fresh simulated network, in a fresh world: a fresh preference store and data
// folder (so the event log is the test's own), analytics started with the publisher's ad units and the
// network initialised. AdsTest runs frames of 0.1 s and starts with every format loaded; the screens'
// fixture builds its miniature game on the same set-up.
#include "ads/AdsLayer.h"
#include "ads/AdsManager.h"
#include "ads/WrenAnalyticsHelper.h"
#include "ads/WrenMaxSdk.h"
#include "core/data/PlayerData.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/EventLog.h"
#include "platform/time/Time.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace adstest {

inline const nlohmann::json kUnits = {{"MaxSDK Ads",
                                       {{"rewardedAdUnitIdAndroid", "rv-unit"},
                                        {"interstitialAdUnitIdAndroid", "int-unit"},
                                        {"bannerAdUnitIdAndroid", "banner-unit"}}}};

class AdsWorldTest : public testsupport::WorldTest {
protected:
    /// The simulated network starts after initDelaySeconds; its videos last 0.2 s and load at once.
    AdsWorldTest(testsupport::WorldSettings world, double initDelaySeconds)
        : WorldTest(world), initDelaySeconds_(initDelaySeconds) {}

    void SetUp() override {
        WorldTest::SetUp();
        platform::Device::Reset();
        platform::Paths::SetDataFolder(data_.Path());
        platform::EventLog::Close();
        ASSERT_TRUE(platform::PlayerPrefs::Open(data_ / "prefs.db"));
        PlayerData::Reset();
        ResetAds();
        PrepareGame();
        AdsLayer::Install();
        platform::AdNetwork::Settings().InitDelaySeconds = initDelaySeconds_;
        platform::AdNetwork::Settings().LoadLatencySeconds = 0;
        platform::AdNetwork::Settings().VideoSeconds = 0.2;
        platform::AnalyticsSdk::RegisterSettingsProvider(&WrenMaxSdk::Provider());
        platform::AnalyticsSdk::Initialize(kUnits);
        platform::AdNetwork::Initialize();
        AdsManager::Init();
    }
    void TearDown() override {
        ResetAds();
        WorldTest::TearDown();
        platform::PlayerPrefs::Close();
        PlayerData::Reset();
        platform::Device::Reset();
        platform::EventLog::Close();
    }
    /// What the game around the ads needs before they start (the store is open by then).
    virtual void PrepareGame() {}

private:
    static void ResetAds() {
        AdsManager::ResetForTests();
        AdsManager::SetWallClockForTests(nullptr);
        WrenMaxSdk::ResetForTests();
        WrenAnalyticsHelper::WrenAnalyticsEnabled = false;
        platform::AdNetwork::Reset();
        platform::AnalyticsSdk::Reset();
        platform::SocialSdk::Reset();
    }

    double initDelaySeconds_;
    testsupport::TempDir data_;
};

class AdsTest : public AdsWorldTest {
protected:
    static constexpr double FrameSeconds = 0.1;

    AdsTest() : AdsWorldTest({.FrameSeconds = FrameSeconds}, 0.1) {}

    void SetUp() override {
        AdsWorldTest::SetUp();
        if (HasFatalFailure()) return;
        Frames(4);
        ASSERT_TRUE(WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Rewarded));
        ASSERT_TRUE(WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Interstitial));
    }

    // Enough frames for a late reward to have come or to be ruled out, and the next video to load.
    static void Settle() { Frames(int(platform::AdNetwork::LateRewardWindowSeconds / FrameSeconds) + 3); }

    std::vector<nlohmann::json> Events(std::string_view event) const {
        std::vector<nlohmann::json> found;
        std::istringstream in(testsupport::ReadFile(platform::EventLog::Path()));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json record = nlohmann::json::parse(line);
            if (record["event"] == event) found.push_back(record);
        }
        return found;
    }
};

}  // namespace adstest
