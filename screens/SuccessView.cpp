/*
 * Runs the result screen of a won level. Init pays the level's coins, marks the level passed and
 * moves to the next, then starts the suit progress bar and may open a try-on offer and an
 * interstitial. Update follows the swinging arrow to keep the multiplied sum current, and OnReward
 * freezes the arrow and pays the multiple for a video. IsGrowSkin, IsClick and IsRewarded decide
 * whether the reward button responds. Close brings the music back and drops the coin window, while
 * OnDestroy ends the tween and removes the promo node that Init moved away.
 */
#include "screens/SuccessView.h"

#include "ads/AdsManager.h"
#include "ads/RewardAdsManager.h"
#include "ads/WrenMaxSdk.h"
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventHandle.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/sound/Voice.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/LevelTemplate.h"
#include "core/tables/SuitClothTemplate.h"
#include "core/ui/MessageBox.h"
#include "core/ui/UIManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CoinView.h"
#include "screens/GameView.h"
#include "screens/LevelExit.h"
#include "screens/SkinRewardView.h"
#include "screens/SwingAnimation.h"
#include "screens/ViewNodes.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

using platform::Node;

namespace {

// Listed in the order of the boundary points. Five segments need six points, the first and last
// being the outer edges.
constexpr std::array<int, 5> SegmentMultipliers{2, 3, 5, 3, 2};

// Text that doesn't start with a number gives -1, since from_chars doesn't touch the value when it
// fails.
int ParseId(const std::string& text) {
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The native size is applied after the swap because it is taken from the new sprite.
void SetIcon(platform::Image* image, const std::string& sprite) {
    if (!image) return;
    image->Sprite = sprite;
    image->SetNativeSize();
}
}  // namespace

void SuccessView::Awake() {
    Node* node = GetNode();
    nextBtn_ = ViewNodes::Find(node, "NextBtnParent/NextBtn", ViewName);
    closeBtn_ = ViewNodes::Find(node, "Close", ViewName);
    Node* turntable = ViewNodes::Find(node, "TurntableNode", ViewName);
    arrowNode_ = ViewNodes::Find(turntable, "ArrowNode", ViewName);
    // Null when the arrow is missing or has no swing, so each use checks it first.
    arrowSwing_ = arrowNode_ ? arrowNode_->GetComponent<SwingAnimation>() : nullptr;
    coinText_ = ViewNodes::Get<platform::Text>(node, "PassLevelCoinNode/Text", ViewName);
    rewardBtn_ = ViewNodes::Find(node, "RewardBtn", ViewName);
    rewardText_ = ViewNodes::Get<platform::Text>(rewardBtn_, "Text", ViewName);
    rewardIcon_ = ViewNodes::Find(rewardBtn_, "Icon", ViewName);
    rewardVideo_ = ViewNodes::Find(rewardBtn_, "Video", ViewName);
    skinProgressNode_ = ViewNodes::Find(node, "SkinProgressNode", ViewName);
    boyFrame_ = ViewNodes::Get<platform::Image>(skinProgressNode_, "Boy/Frame", ViewName);
    boyBar_ = ViewNodes::Get<platform::Image>(skinProgressNode_, "Boy/Bar", ViewName);
    girlFrame_ = ViewNodes::Get<platform::Image>(skinProgressNode_, "Girl/Frame", ViewName);
    girlBar_ = ViewNodes::Get<platform::Image>(skinProgressNode_, "Girl/Bar", ViewName);
    progressText_ = ViewNodes::Get<platform::Text>(skinProgressNode_, "ProgressNode/Text", ViewName);
    crossPromo_ = ViewNodes::Find(node, "CrossPromo", ViewName);

    if (nextBtn_) EventHandle::RegistEvent<EventHandle::Click>(nextBtn_, [this](Node*) { OnNext(); });
    if (rewardBtn_) EventHandle::RegistEvent<EventHandle::Click>(rewardBtn_, [this](Node*) { OnReward(); });
    if (closeBtn_) EventHandle::RegistEvent<EventHandle::Click>(closeBtn_, [this](Node*) { OnClose(); });

    ViewNodes::SetText(coinText_, std::to_string(GameLogic::CurrentLevelAddCoinCount));
    ViewNodes::SetActive(skinProgressNode_, true);
    ViewNodes::SetActive(nextBtn_, true);
    ViewNodes::SetActive(closeBtn_, true);
    WrenMaxSdk::LevelComplete(PlayerData::CurrentLevelIndex(), 0, 0);

    MultiplyPoints.clear();
    // The child order becomes the segment order, so the points must stand from left to right for
    // MultiplierAt to find the arrow.
    if (Node* points = ViewNodes::Find(turntable, "PointNode", ViewName))
        for (int i = 0; i < points->ChildCount(); ++i)
            MultiplyPoints.push_back(points->GetChild(i));
}

void SuccessView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    // Once under the UI root the node no longer goes away with this view, so OnDestroy has to
    // remove it.
    if (Node* promo = crossPromo_.Get()) promo->SetParent(UIManager::UiRoot(), false);
    if (GameView* hud = UIManager::GetWindow<GameView>()) hud->HideForResult();
    Voice::StopBackMusic();
    CommonHelper::PlayAudio("win");
    // Taken before SetCurrentLevelIndexNext moves the index on; the pass mark, the progress factor
    // and the interstitial check need the level just finished.
    LastLevelIndex = PlayerData::CurrentLevelIndex();
    RefreshRewardCount();

    // The plain sum is paid here whether or not a video follows, so OnReward later adds just the
    // difference.
    PlayerData::SetCoinCount(PlayerData::CoinCount() + GameLogic::CurrentLevelAddCoinCount);
    UIManager::OpenWindow<CoinView>();
    PlayerData::SetLevelPass(LastLevelIndex);
    PlayerData::SetCurrentLevelIndexNext();
    ShowSkinProgressGrowth();

    // A tried-on skin goes first: with both ids set, the pet isn't offered.
    if (GameLogic::TryOnSkinId > 0)
        UIManager::OpenWindow<SkinRewardView>(-1, {GameLogic::TryOnSkinId, true, false});
    else if (GameLogic::TryOnPetId > 0)
        UIManager::OpenWindow<SkinRewardView>(-1, {GameLogic::TryOnPetId, true, true});
    AskInterstitial();
}

void SuccessView::AskInterstitial() {
    // Game time stands still while the ad is up, and the close callback sets it going again.
    auto onStart = [] { platform::Time::SetTimeScale(0); };
    auto onClose = [] { platform::Time::SetTimeScale(1); };
    // The first finished level at or past InterstitialStartLevel stores the flag. From then on the
    // flag alone is enough, even on a lower level; before that no ad is asked for.
    if (PlayerData::OpenInterstitialFlag() == 1) {
        AdsManager::ShowInterstitial(AdsManager::EInterstitialType::SucceeView, onStart, onClose);
    } else if (LastLevelIndex >= ConstantDefine::InterstitialStartLevel) {
        AdsManager::ShowInterstitial(AdsManager::EInterstitialType::SucceeView, onStart, onClose);
        PlayerData::SetOpenInterstitialFlag(1);
    }
}

void SuccessView::Update() {
    // A stopped arrow keeps its last multiplier, so the sum on the button stays the one OnReward
    // pays.
    if (arrowSwing_ && arrowSwing_->IsPlaying()) RefreshRewardCount();
}

// Each segment leaves out its left edge and includes its right one. With boundaries 0, 100, 200,
// 300, 400, 500, an arrow at 250 gives 5 and one at 200 gives 3. At 0 or beyond 500 nothing
// matches and the previous factor stays, as it does with fewer than two points.
int SuccessView::MultiplierAt(const std::vector<float>& boundaries, float arrow, int previous) {
    for (std::size_t i = 0; i + 1 < boundaries.size() && i < SegmentMultipliers.size(); ++i)
        if (boundaries[i] < arrow && arrow <= boundaries[i + 1]) return SegmentMultipliers[i];
    return previous;
}

void SuccessView::RefreshRewardCount() {
    // Without an arrow CoinMultiply keeps its value and the text is still written.
    if (arrowNode_) {
        std::vector<float> boundaries;
        for (Node* point : MultiplyPoints)
            boundaries.push_back(point->Position().x);
        CoinMultiply = MultiplierAt(boundaries, arrowNode_->Position().x, CoinMultiply);
    }
    // append, not operator+: g++ 12 at -O3 reports a false overlap for "+" + std::string.
    ViewNodes::SetText(rewardText_, std::string("+").append(
                                        std::to_string(CoinMultiply * GameLogic::CurrentLevelAddCoinCount)));
}

// The first id goes to the boy and the second to the girl; further ones are ignored. A cloth
// without a row leaves its icons as they were and doesn't turn the result false; a missing suit
// row does.
bool SuccessView::ShowSuitIcons(int suit) {
    const SuitClothTemplate* row = SuitClothTemplate::Tem(suit);
    if (!row) {
        platform::Log::Error("SuccessView: suit {} has no row", suit);
        return false;
    }
    const std::vector<std::string> ids = CommonHelper::ConvertToStringArray(row->ClothIds);
    platform::Image* frames[2] = {boyFrame_, girlFrame_};
    platform::Image* bars[2] = {boyBar_, girlBar_};
    for (std::size_t i = 0; i < 2 && i < ids.size(); ++i) {
        const ClothTemplate* cloth = ClothTemplate::Tem(ParseId(ids[i]));
        if (!cloth) continue;
        SetIcon(frames[i], "UI/SkinIcon/" + cloth->Icon + "_2");
        SetIcon(bars[i], "UI/SkinIcon/" + cloth->Icon);
    }
    return true;
}

void SuccessView::ShowSkinProgressGrowth() {
    const int suit = CommonHelper::GetNoOwnSkin(true, false);
    // With no suit left to earn, or none that can be shown, the progress is neither raised nor
    // stored.
    if (suit <= 0 || !ShowSuitIcons(suit)) {
        ViewNodes::SetActive(skinProgressNode_, false);
        return;
    }
    ViewNodes::SetActive(skinProgressNode_, true);
    const int start = PlayerData::CurrentSkinProgress();
    const LevelTemplate* level = LevelTemplate::Tem(LastLevelIndex);
    // With a start of 40 and a factor of 25, 65 is stored and the bar grows from 40 to 65. With a
    // start of 90 the sum is 115, so 0 is stored, the bar grows from 90 to 100 and the suit is
    // offered. A level without a row adds nothing.
    int end = start + (level ? level->SkinProgressFactor_92 : 0);
    const bool won = end >= 100;
    // A full bar starts the next suit from nothing: any excess over 100 is dropped.
    PlayerData::SetCurrentSkinProgress(won ? 0 : end);
    if (won) end = 100;

    // OnNext and OnReward ignore clicks until the tween's completion clears this.
    IsGrowSkin = true;
    platform::Handle<SuccessView> view = this;
    auto show = [view](int value) {
        SuccessView* screen = view.Get();
        if (!screen) return;
        ViewNodes::SetText(screen->progressText_, std::to_string(value).append("%"));
        for (platform::Image* bar : {screen->boyBar_, screen->girlBar_})
            if (bar) bar->SetFillAmount(static_cast<float>(value) / 100.0f);
    };
    // Puts the old value on screen at once instead of leaving the authored one until the tween's
    // first step.
    show(start);
    growTween_ = platform::Tweens::Value<int>(start, end, GrowSeconds, show)
                     .SetEase(platform::Ease::Linear)
                     .SetTarget(platform::Handle<platform::Object>(this))
                     .OnComplete([view, won, suit] {
                         SuccessView* screen = view.Get();
                         if (!screen) return;
                         screen->IsGrowSkin = false;
                         // The id was captured before the bar grew, so the offer is for the suit
                         // whose icons were shown.
                         if (won) UIManager::OpenWindow<SkinRewardView>(-1, {suit, false, false});
                     });
}

// Called once a try-on suit is won, which may be the one on the bar. Just the icons are replaced
// or the bar hidden; percentage and fill stay.
void SuccessView::RefreshSkin() {
    const int suit = CommonHelper::GetNoOwnSkin(true, false);
    if (suit <= 0 || !ShowSuitIcons(suit)) ViewNodes::SetActive(skinProgressNode_, false);
}

void SuccessView::OnReward() {
    // Waits for the bar to finish, allows one request at a time and pays once per screen.
    if (IsGrowSkin || IsClick || IsRewarded) return;
    IsClick = true;
    // Stopping the arrow also stops the updates in Update, which fixes CoinMultiply for the length
    // of the video.
    if (arrowSwing_) arrowSwing_->Stop();
    platform::Handle<SuccessView> view = this;
    RewardAdsManager::ShowRewardAds(
        AdsManager::ERewardVideoType::Multiplicity_Coin,
        [view](bool success) {
            SuccessView* screen = view.Get();
            if (!screen) return;  // the screen was left meanwhile: nothing to multiply any more
            screen->IsClick = false;
            if (!success) {
                MessageBox::Create(Common::GetString("ui_error_3"));
                // The arrow swings on after a failure, so the next try can land on another factor.
                if (screen->arrowSwing_) screen->arrowSwing_->Play();
                return;
            }
            screen->IsRewarded = true;
            ViewNodes::SetActive(screen->rewardVideo_, false);
            if (Node* button = screen->rewardBtn_) {
                if (auto* image = button->GetComponent<platform::Image>()) image->SetEnabled(false);
                if (auto* swing = button->GetComponent<SwingAnimation>()) swing->Stop();
                // The swing can stop at a tilt, so z is set to 0 to leave the button upright while
                // x and y are kept.
                platform::Vector3 euler = button->LocalEulerAngles();
                button->SetLocalEulerAngles({euler.x, euler.y, 0});
            }
            const platform::Vector3 from =
                screen->rewardIcon_ ? screen->rewardIcon_->Position() : platform::Vector3::Zero();
            // Init has paid the sum once, hence the minus 1: with 50 coins and factor 5 this adds
            // 200, and the total of 250 matches the text on the button.
            EventListenerManager::SendEvent(ConstantDefine::COIN_ADD,
                                            GameLogic::CurrentLevelAddCoinCount * (screen->CoinMultiply - 1),
                                            from);
        },
        [view] {
            SuccessView* screen = view.Get();
            if (!screen) return;
            // Releases the button and the arrow as after a failed video, but without a message.
            screen->IsClick = false;
            if (screen->arrowSwing_) screen->arrowSwing_->Play();
        });
}

void SuccessView::OnNext() {
    // Leaving while the bar grows would cut off the suit offer that opens at its end.
    if (IsGrowSkin) return;
    UIManager::CloseWindow<GameView>(true);
    UIManager::CloseWindow<SuccessView>(true);
    LevelExit::Load(false);
    WrenMaxSdk::LevelStart(PlayerData::CurrentLevelIndex(), 0, 0);
    WrenMaxSdk::LevelComplete(PlayerData::CurrentLevelIndex(), 0, 0);
}

void SuccessView::OnClose() {
    LevelExit::Load(true);
}

// Reverses what Init started: the win sound stops, the background music returns and the separate
// coin window closes. The special level mark is cleared here as well.
void SuccessView::Close() {
    BaseView::Close();
    GameLogic::IsSpecialLevel = false;
    CommonHelper::StopAudio("win");
    Voice::PlayBgMusic();
    UIManager::CloseWindow<CoinView>(true);
}

void SuccessView::OnDestroy() {
    // Ended first, so the tween doesn't keep running for a view that is going away.
    growTween_.Kill();
    // The handle gives null if the node is already gone, in which case there is nothing to
    // destroy.
    if (Node* promo = crossPromo_.Get()) platform::SceneManager::Destroy(promo);
    BaseView::OnDestroy();
}
