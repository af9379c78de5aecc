#include "ads/AdsManager.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 13> kTypeNames{
    "Level_Balloon",    "Level_Aircraft",   "Multiplicity_Coin", "Level_Result_Skin", "Into_Reward_Level",
    "Shop_Skin",        "Level_TryOn_Skin", "Level_TryOn_Pet",   "Shop_Pet",          "Level_Skip",
    "Failed_Skip",      "Choose_Heaven",    "Choose_Hell"};
}  // namespace

void AdsManager::Init() {}

void AdsManager::ShowInterstitial(EInterstitialType, std::function<void()>, std::function<void()> close) {
    if (close) close();
}

void AdsManager::ResetInterstitialTimer() {
    LastInterstitialTime = WallClock::now();
}

bool AdsManager::ShowRewardedVideo(ERewardVideoType, std::function<void()>, std::function<void(bool)>) {
    return false;
}

std::string_view AdsManager::RewardVideoTypeName(ERewardVideoType type) {
    const auto index = static_cast<std::size_t>(type) - 1;
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view{};
}

int AdsManager::PendingRewardedRequests() {
    return 0;
}

void AdsManager::SetWallClockForTests(std::function<WallClock::time_point()>) {}

void AdsManager::ResetForTests() {}
