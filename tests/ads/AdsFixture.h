#pragma once
// The ads layer over a fresh simulated network, in a fresh world: fixed frames of 0.1 s, a fresh
// preference store and data folder (so the event log is the test's own), analytics started with the
// publisher's ad units, the network initialised and every format loaded.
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

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace adstest {

inline const nlohmann::json kUnits = {{"MaxSDK Ads",
                                       {{"rewardedAdUnitIdAndroid", "rv-unit"},
                                        {"interstitialAdUnitIdAndroid", "int-unit"},
                                        {"bannerAdUnitIdAndroid", "banner-unit"}}}};

class AdsTest : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 0.1;

    void SetUp() override {
        platform::SceneManager::Shutdown();
        platform::Time::Reset();
        platform::Time::SetFixedFrameDelta(FrameSeconds);
        platform::Device::Reset();
        platform::Paths::SetDataFolder(data_.Path());
        platform::EventLog::Close();
        ASSERT_TRUE(platform::PlayerPrefs::Open(data_ / "prefs.db"));
        PlayerData::Reset();
        ResetServices();
        AdsLayer::Install();
        platform::AdNetwork::Settings().InitDelaySeconds = 0.1;
        platform::AdNetwork::Settings().LoadLatencySeconds = 0;
        platform::AdNetwork::Settings().VideoSeconds = 0.2;
        platform::AnalyticsSdk::RegisterSettingsProvider(&WrenMaxSdk::Provider());
        platform::AnalyticsSdk::Initialize(kUnits);
        platform::AdNetwork::Initialize();
        AdsManager::Init();
        Frames(4);
        ASSERT_TRUE(WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Rewarded));
        ASSERT_TRUE(WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Interstitial));
    }
    void TearDown() override {
        ResetServices();
        platform::SceneManager::Shutdown();
        platform::PlayerPrefs::Close();
        PlayerData::Reset();
        platform::Device::Reset();
        platform::EventLog::Close();
        platform::Time::SetTimeScale(1);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            platform::Engine::RunFrame(0);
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

private:
    static void ResetServices() {
        AdsManager::ResetForTests();
        AdsManager::SetWallClockForTests(nullptr);
        WrenMaxSdk::ResetForTests();
        WrenAnalyticsHelper::WrenAnalyticsEnabled = false;
        platform::AdNetwork::Reset();
        platform::AnalyticsSdk::Reset();
        platform::SocialSdk::Reset();
    }

    testsupport::TempDir data_;
};

}  // namespace adstest
