/*
 * Runs the screen shown after a lost level. Awake wires the buttons and reports the loss, Init
 * hides the HUD, swaps the music for the losing sound and may ask for an interstitial, and Update
 * counts down to an automatic retry. The ways out are retrying, closing and a rewarded skip;
 * isLeaving_ is set by the one that takes effect first and blocks the others. The time scale is 0
 * while an ad is up and goes back to 1 from the ad callbacks.
 */
#include "screens/FailedView.h"

#include "ads/AdsManager.h"
#include "ads/RewardAdsManager.h"
#include "ads/WrenMaxSdk.h"
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventHandle.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/sound/Voice.h"
#include "core/ui/MessageBox.h"
#include "core/ui/UIManager.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameView.h"
#include "screens/LevelExit.h"
#include "screens/SuccessView.h"
#include "screens/ViewNodes.h"

#include <string>

using platform::Node;

void FailedView::Awake() {
    Node* node = GetNode();
    retryBtn_ = ViewNodes::Find(node, "RetryBtn", ViewName);
    downIcon_ = ViewNodes::Get<platform::Image>(node, "Cooldown/DownIcon", ViewName);
    downText_ = ViewNodes::Get<platform::Text>(node, "Cooldown/Text", ViewName);
    if (retryBtn_) EventHandle::RegistEvent<EventHandle::Click>(retryBtn_, [this](Node*) { OnRetry(); });
    if (Node* close = ViewNodes::Find(node, "Close", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(close, [this](Node*) { OnClose(); });
    if (Node* skip = ViewNodes::Find(node, "SkipBtn", ViewName))
        EventHandle::RegistEvent<EventHandle::Click>(skip, [this](Node*) { OnSkip(); });
    WrenMaxSdk::LevelFail(PlayerData::CurrentLevelIndex(), 0, 0);
    if (retryBtn_) {
        OriginRetrySize = retryBtn_->LocalScale();
        // The authored scale is saved first because it is the target of the pop in Init; at zero
        // scale the button stays unseen until then.
        retryBtn_->SetLocalScale(platform::Vector3::Zero());
    }
}

void FailedView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    if (GameView* hud = UIManager::GetWindow<GameView>()) hud->HideForResult();
    Voice::StopBackMusic();
    CommonHelper::PlayAudio("lose");
    if (retryBtn_) {
        // A pop still running from before is stopped so that two tweens never drive the same
        // scale. The button is at full size 3 seconds in: 2.5 of waiting and 0.5 of growing.
        retryTween_.Kill();
        retryTween_ = platform::Sequence::Create()
                          .AppendInterval(RetryPopDelay)
                          .Append(platform::NodeTweens::Scale(*retryBtn_, OriginRetrySize, 0.5f)
                                      .SetEase(platform::Ease::OutBack));
    }
    CurrentTime = ConstantDefine::FailedSkipTime;
    auto onStart = [] { platform::Time::SetTimeScale(0); };
    auto onClose = [] { platform::Time::SetTimeScale(1); };
    // While the flag is 1 the level index no longer matters. The first loss at or past
    // InterstitialStartLevel takes the second branch and sets the flag, so later losses take this
    // one.
    if (PlayerData::OpenInterstitialFlag() == 1) {
        AdsManager::ShowInterstitial(AdsManager::EInterstitialType::FailedView, onStart, onClose);
    } else if (PlayerData::CurrentLevelIndex() >= ConstantDefine::InterstitialStartLevel) {
        AdsManager::ShowInterstitial(AdsManager::EInterstitialType::FailedView, onStart, onClose);
        PlayerData::SetOpenInterstitialFlag(1);
    }
}

int FailedView::CountdownNumber(float secondsLeft) {
    // Adding 1 before truncating rounds a fractional time up: 9.98 gives 10 and 0.4 gives 1.
    return static_cast<int>(secondsLeft + 1);
}

void FailedView::Update() {
    if (!IsDownTime) return;
    CurrentTime -= platform::Time::DeltaTime();
    ViewNodes::SetText(downText_, std::to_string(CountdownNumber(CurrentTime)));
    if (downIcon_) downIcon_->SetFillAmount(CurrentTime / ConstantDefine::FailedSkipTime);
    if (CurrentTime <= 0) {
        // Cleared here as well as in DoRetry, which returns early when the screen is already being
        // left; otherwise the retry would be requested again every frame.
        IsDownTime = false;
        OnRetry();
    }
}

void FailedView::OnRetry() {
    DoRetry();
}

// Retrying and leaving load a scene; a second press in the same frame must not load it twice.
void FailedView::DoRetry() {
    if (isLeaving_) return;
    isLeaving_ = true;
    IsDownTime = false;
    UIManager::CloseWindow<FailedView>(true);
    UIManager::CloseWindow<GameView>(true);
    LevelExit::Load(false);
    WrenMaxSdk::LevelStart(PlayerData::CurrentLevelIndex(), 0, 0);
}

void FailedView::OnClose() {
    if (isLeaving_) return;
    isLeaving_ = true;
    IsDownTime = false;
    LevelExit::Load(true);
}

void FailedView::OnSkip() {
    // IsClick covers the time a video is pending, so a second press cannot request another.
    if (IsClick || isLeaving_) return;
    IsClick = true;
    platform::Time::SetTimeScale(0);
    platform::Handle<FailedView> view = this;
    RewardAdsManager::ShowRewardAds(
        AdsManager::ERewardVideoType::Failed_Skip,
        [view](bool success) {
            // Time is restored before the screen is checked, because the game would stay frozen if
            // the screen had gone while the video was up.
            platform::Time::SetTimeScale(1);
            FailedView* screen = view.Get();
            // The screen was left meanwhile (the level reloads): a late reward skips nothing.
            if (!screen || screen->isLeaving_) return;
            screen->IsClick = false;
            if (!success) {
                MessageBox::Create(Common::GetString("ui_error_3"));
                return;
            }
            // Set before the windows close, so neither the countdown nor a button can start a
            // retry on top of the skip.
            screen->isLeaving_ = true;
            AdsManager::ResetInterstitialTimer();
            GameLogic::GameToResult = true;
            UIManager::CloseWindow<FailedView>(true);
            UIManager::CloseWindow<GameView>(true);
            UIManager::OpenWindow<SuccessView>(-1, {Common::LevelEndType::Failed_Skip});
        },
        [view] {
            platform::Time::SetTimeScale(1);
            if (FailedView* screen = view.Get()) screen->IsClick = false;
        });
}

void FailedView::Close() {
    BaseView::Close();
    // Undoes the audio change made in Init.
    CommonHelper::StopAudio("lose");
    Voice::PlayBgMusic();
}

void FailedView::OnDestroy() {
    // The pop waits 2.5 seconds, so it can still be pending when the screen goes.
    retryTween_.Kill();
    BaseView::OnDestroy();
}
