/*
 * Runs the HUD of a level. Events drive most of it: love changes move the bars, pickups send coins
 * flying to the counter, and dialog events open speech bubbles. Awake finds the nodes and
 * registers the listeners that OnDestroy removes, Init fills in the starting values, and Update
 * keeps the bars over their couples and counts towards the skip button. Once
 * GameLogic::GameToResult is set that button stays hidden; a successful skip sets the flag itself,
 * closes the HUD and opens SuccessView. Delayed work reaches the HUD through handles, since the
 * HUD can be gone by then.
 */
#include "screens/GameView.h"

#include "ads/AdsManager.h"
#include "ads/RewardAdsManager.h"
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventHandle.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "core/ui/MessageBox.h"
#include "core/ui/UIManager.h"
#include "gameplay/player/GuideController.h"
#include "platform/math/Color.h"
#include "platform/res/Resources.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/Wait.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LevelStrip.h"
#include "screens/LevelTipItem.h"
#include "screens/SuccessView.h"
#include "screens/ViewNodes.h"

#include <algorithm>

using platform::Node;
using platform::Vector3;

namespace {

constexpr float NotchDrop = 50;
constexpr float NotchRise = 30;
constexpr float RewardTipY = 734;

// Takes a handle because the HUD may be destroyed during the wait, in which case nothing is shown.
platform::Routine ShowBarsLater(platform::Handle<GameView> view) {
    co_await platform::Wait::Seconds(GameView::BarsShowDelay);
    if (GameView* hud = view.Get()) hud->SetProgressVisible(true);
}

// Colours an element of the stage label's decoration if it is of the kind the outcome tints.
template <class Graphic>
void TintDecoration(platform::Sequence& sequence, Node* label, std::string_view path,
                    platform::Color colour) {
    Node* node = label ? label->Find(path) : nullptr;
    Graphic* graphic = node ? node->GetComponent<Graphic>() : nullptr;
    // A side that is missing, or whose graphic is of another kind, is left as it is, so the caller
    // can try both sides without checking them.
    if (!graphic) return;
    platform::Handle<Graphic> target = graphic;
    // Join runs this tint alongside the label's own one instead of after it, so everything changes
    // colour within the same half second.
    sequence.Join(platform::Tweens::To<platform::Color>([target] { return target->GetColor(); },
                                                        [target](platform::Color c) { target->SetColor(c); },
                                                        colour, 0.5f));
}
}  // namespace

void GameView::Awake() {
    Node* node = GetNode();
    skip_ = ViewNodes::Find(node, "Skip", ViewName);
    coinFlyNode_ = ViewNodes::Find(node, "CoinNode/CoinFlyNode", ViewName);
    coinIcon_ = ViewNodes::Find(node, "CoinNode/Icon", ViewName);
    coinText_ = ViewNodes::Get<platform::Text>(node, "CoinNode/Frame/Text", ViewName);
    levelNode_ = ViewNodes::Find(node, "LevelNode", ViewName);
    levelText_ = ViewNodes::Get<platform::Text>(levelNode_, "Text", ViewName);
    stageLabel_ = ViewNodes::Get<platform::Text>(levelNode_, "Text/Info", ViewName);
    levelGridNode_ = ViewNodes::Find(levelNode_, "LevelGridNode", ViewName);
    loveProgressNode_ = ViewNodes::Find(node, "LoveProgressNode", ViewName);
    // FindBar searches below loveProgressNode_, so that node has to be looked up first.
    FindBar(npcBar_, "NpcLoveProgress", "Npc", NpcMaxDistance);
    FindBar(playerBar_, "PlayerLoveProgress", "Player", PlayerMaxDistance);
    girlDialog_ = ViewNodes::Find(node, "Dialog/GirlDialog", ViewName);
    boyDialog_ = ViewNodes::Find(node, "Dialog/BoyDialog", ViewName);
    rewardTip_ = ViewNodes::Find(node, "RewardTip", ViewName);
    coinNode_ = ViewNodes::Find(node, "CoinNode", ViewName);
    dialogNode_ = ViewNodes::Find(node, "Dialog", ViewName);

    EventListenerManager::RegisterEventListener(this, ConstantDefine::REFRESH_LOVE, &GameView::OnRefreshLove);
    EventListenerManager::RegisterEventListener(this, ConstantDefine::LEVEL_CHANGE_COIN,
                                                &GameView::OnGetCoin);
    EventListenerManager::RegisterEventListener(this, ConstantDefine::SHOW_DIALOG, &GameView::OnShowDialog);
    // The bars stay hidden until ShowBarsLater turns them on, by which time Init has given them
    // their starting values.
    ViewNodes::SetActive(loveProgressNode_, false);
    ViewNodes::SetActive(levelNode_, true);
    if (skip_) EventHandle::RegistEvent<EventHandle::Click>(skip_, [this](Node*) { OnSkip(); });
    ViewNodes::SetActive(skip_, false);
}

void GameView::FindBar(LoveBar& bar, std::string_view path, std::string_view character,
                       float& outMaxDistance) {
    bar.Root = ViewNodes::Find(loveProgressNode_, path, ViewName);
    bar.Fill = ViewNodes::Get<platform::Image>(bar.Root, "Progress", ViewName);
    bar.LowPoint = ViewNodes::Find(bar.Root, "Progress/LowPoint", ViewName);
    bar.Line = ViewNodes::Find(bar.Root, "Line", ViewName);
    Node* high = ViewNodes::Find(bar.Root, "Progress/HighPoint", ViewName);
    // The height the marker line travels between an empty and a full bar, measured once here and
    // used by SetLove. If the high point is missing it is 0 and the line stays at the low point.
    outMaxDistance = high && bar.LowPoint ? high->Position().y - bar.LowPoint->Position().y : 0;
    // The couple's own anchor for its bar; a level without that couple simply shows no bar for it.
    Node* couple = platform::SceneManager::Find(character);
    // With no anchor PlaceBar leaves the bar where the layout put it.
    bar.Character = couple ? couple->Find("ProgressNode") : nullptr;
}

void GameView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    if (levelNode_ && CommonHelper::IsNotchScreen()) {
        Vector3 position = levelNode_->LocalPosition();
        levelNode_->SetLocalPosition({position.x, position.y - NotchDrop, position.z});
        notchTween_.Kill();
        // The label jumps down by NotchDrop and then slides part of the way back up. From a y of
        // 900 it goes to 850 and settles at 880, so it ends 20 units below its authored place.
        notchTween_ = platform::NodeTweens::MoveLocalY(*levelNode_, position.y - NotchDrop + NotchRise, 0.5f);
    }
    // From here on the number is the HUD's own count: OnGetCoin raises it without writing to
    // PlayerData.
    CurrentCoinCount = PlayerData::CoinCount();
    ViewNodes::SetText(levelText_, LevelStrip::LevelText());
    ViewNodes::SetText(coinText_, std::to_string(CurrentCoinCount));
    OnRefreshLove(ControllerType::Player, ConstantDefine::OriginalLove);
    OnRefreshLove(ControllerType::Npc, ConstantDefine::OriginalLove);
    StartCoroutine(ShowBarsLater(this));

    // The cells are kept so that OverShowLevelTipAni can find the current level's one; the strip
    // itself stays hidden until that call.
    LevelTipList = LevelStrip::Build(levelGridNode_, ViewName);
    ViewNodes::SetActive(levelGridNode_, false);
    IsShowSkip = false;
    CurrentTime = 0;

    LevelStrip::ShowStageLabel(levelText_, stageLabel_);
    if (GameLogic::IsSpecialLevel) {
        // On a special level OnRefreshLove divides by MaxWeight instead of MaxLove, so the
        // starting values set above are replaced by ones that belong to that scale.
        OnRefreshLove(ControllerType::Player, ConstantDefine::OriginalWeight);
        OnRefreshLove(ControllerType::Npc, ConstantDefine::OriginalWeight);
        ShowRewardTip();
    }
}

void GameView::ShowRewardTip() {
    if (!rewardTip_) return;
    rewardTip_->SetActive(true);
    // The resting place is read before the slide, as the banner has to come back to it. It moves
    // for 0.3 seconds, stays for 1 and returns in 0.3, so it is hidden again after 1.6 seconds.
    const Vector3 home = rewardTip_->LocalPosition();
    platform::Handle<Node> tip = rewardTip_;
    rewardTipTween_.Kill();
    rewardTipTween_ =
        platform::Sequence::Create()
            .Append(platform::NodeTweens::MoveLocal(*rewardTip_, {home.x, RewardTipY, home.z}, 0.3f))
            .AppendInterval(1.0f)
            .Append(platform::NodeTweens::MoveLocal(*rewardTip_, home, 0.3f))
            .AppendCallback([tip] {
                if (Node* node = tip.Get()) node->SetActive(false);
            });
}

void GameView::OnDestroy() {
    // These must match the registrations in Awake, or an event would still be sent to a destroyed
    // HUD.
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::REFRESH_LOVE);
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::LEVEL_CHANGE_COIN);
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::SHOW_DIALOG);
    for (platform::Tween* tween : {&notchTween_, &rewardTipTween_, &overTween_, &npcScaleTween_})
        tween->Kill();
    BaseView::OnDestroy();
}

void GameView::Update() {
    // The bars are placed before the result check, so they go on following the couples after the
    // level has been decided.
    PlaceBar(npcBar_);
    PlaceBar(playerBar_);
    // Once the level has its result the button is dead: it must not show through the result screens.
    if (GameLogic::GameToResult) {
        ViewNodes::SetActive(skip_, false);
        return;
    }
    // Time spent in a running guide does not count towards the button, and counting ends once it
    // has been revealed.
    if (IsShowSkip || GuideController::RunningGuide) return;
    CurrentTime += platform::Time::DeltaTime();
    if (CurrentTime >= ConstantDefine::SkipShowTime) {
        IsShowSkip = true;
        ViewNodes::SetActive(skip_, true);
    }
}

void GameView::PlaceBar(LoveBar& bar) {
    // The anchor belongs to the level's scene, not to the HUD. If it is destroyed the handle reads
    // as null and the bar stays at its last position.
    Node* anchor = bar.Character.Get();
    if (!anchor || !bar.Root) return;
    bar.Root->SetPosition(CommonHelper::WorldPosToUiPos(anchor->Position()));
}

void GameView::OnRefreshLove(ControllerType type, float value) {
    // The fraction is not clamped here. With a maximum of 200, a value of 50 gives 0.25.
    const float fraction =
        value / (GameLogic::IsSpecialLevel ? ConstantDefine::MaxWeight : ConstantDefine::MaxLove);
    if (type == ControllerType::Npc)
        SetLove(npcBar_, fraction, NpcMaxDistance);
    else if (type == ControllerType::Player)
        SetLove(playerBar_, fraction, PlayerMaxDistance);
}

void GameView::SetLove(LoveBar& bar, float fraction, float maxDistance) {
    if (bar.Fill) bar.Fill->SetFillAmount(fraction);
    if (!bar.Line || !bar.LowPoint) return;
    Vector3 position = bar.Line->Position();
    // The low point is read afresh on each call because PlaceBar moves the whole bar with its
    // couple. With the low point at 300, a distance of 200 and a fraction of 0.25, the line goes
    // to 350.
    position.y = bar.LowPoint->Position().y + fraction * maxDistance;
    bar.Line->SetPosition(position);
}

void GameView::SetNpcProgressVisible(bool visible) {
    ViewNodes::SetActive(npcBar_.Root, visible);
}

void GameView::SetProgressVisible(bool visible) {
    ViewNodes::SetActive(loveProgressNode_, visible);
}

void GameView::HideForResult() {
    // The stage strip is not listed because it sits under levelNode_ and disappears with it.
    for (Node* part : {loveProgressNode_, dialogNode_, levelNode_, coinNode_, rewardTip_, skip_})
        ViewNodes::SetActive(part, false);
}

void GameView::ResetNpcProgressScale() {
    if (!npcBar_.Root) return;
    // Stops an earlier scaling first, so that repeated calls do not compete for the same node.
    npcScaleTween_.Kill();
    npcScaleTween_ = platform::NodeTweens::Scale(*npcBar_.Root, 1.0f, 0.5f);
}

void GameView::OnGetCoin(Vector3 worldPos, int addCount) {
    const Node* prefab = PreloadResourceData::FlyCoinPrefab.Get();
    // The counter is raised only when a coin lands, so a pickup that stops here leaves the shown
    // number unchanged.
    if (!prefab || !coinFlyNode_ || !coinIcon_) return;
    Node* coin = TakeFlyCoin(*prefab);
    coin->SetPosition(CommonHelper::WorldPosToUiPos(worldPos));
    // A coin from the pool still has the position and scale of its last flight, so both are set
    // before it flies again.
    coin->SetLocalScale(Vector3::One());
    platform::Handle<Node> flying = coin;
    platform::Handle<GameView> view = this;
    platform::NodeTweens::Move(*coin, coinIcon_->Position(), CoinFlySeconds)
        .SetEase(platform::Ease::OutCubic)
        .OnComplete([view, flying, addCount] {
            GameView* hud = view.Get();
            if (hud) {
                // Each coin adds its own amount on landing. With 10 shown and coins worth 1 and 2
                // in the air, the label goes to 11 and then 13.
                hud->CurrentCoinCount += addCount;
                ViewNodes::SetText(hud->coinText_, std::to_string(hud->CurrentCoinCount));
            }
            // The coin returns to the pool only now, so TakeFlyCoin cannot hand out one that is
            // still flying.
            if (Node* done = flying.Get(); done && hud) {
                done->SetActive(false);
                hud->idleCoins_.emplace_back(done);
            }
        });
}

// A pickup is frequent in play: a landed coin is shown again rather than a new one built from the prefab.
Node* GameView::TakeFlyCoin(const Node& prefab) {
    // Takes the most recently landed coin first and drops entries whose node is gone or about to
    // be destroyed. A new coin is built only when no usable one is left.
    while (!idleCoins_.empty()) {
        Node* coin = idleCoins_.back().Get();
        idleCoins_.pop_back();
        if (!coin || coin->IsPendingDestroy()) continue;
        coin->SetActive(true);
        coin->SetAsLastSibling();  // drawn above the coins still flying, as a new one would be
        return coin;
    }
    return platform::Resources::Instantiate(prefab, coinFlyNode_);
}

void GameView::OnShowDialog(Vector3 girlPos, Vector3 boyPos, std::string girlContent,
                            std::string boyContent) {
    ShowBubble(girlDialog_, girlPos, std::move(girlContent));
    ShowBubble(boyDialog_, boyPos, std::move(boyContent));
}

void GameView::ShowBubble(Node* bubble, Vector3 worldPos, std::string content) {
    // An empty line leaves its bubble untouched, so one event can make only one of the two speak.
    if (!bubble || content.empty()) return;
    bubble->SetActive(true);
    bubble->SetPosition(CommonHelper::WorldPosToUiPos(worldPos));
    platform::Text* text = ViewNodes::Get<platform::Text>(bubble, "Text", ViewName);
    ViewNodes::SetText(text, std::move(content));
    // The text has to be set before the fit, which measures it.
    FitBubbleToText(bubble, text);
    const Vector3 scale = bubble->LocalScale();
    bubble->SetLocalScale(Vector3::Zero());
    platform::NodeTweens::Scale(*bubble, scale, 0.5f);
}

// Sizes a bubble to the text it already holds. The minimum is read once, while its width is still
// unset, and both bubbles share it; read again later, it would take an already widened frame for
// the smallest size.
void GameView::FitBubbleToText(Node* bubble, platform::Text* text) {
    auto* frame = bubble->GetComponent<platform::RectTransform>();
    auto* textRect = text ? text->GetRectTransform() : nullptr;
    if (!frame || !textRect) return;
    // The layout's size is the smallest bubble; a long line widens it up to a bound that keeps the two
    // couples' bubbles apart, then wraps and grows it downwards-out (its pivot is the tail at the bottom),
    // so the text stays at its full size instead of shrinking to fit a fixed box.
    if (bubbleMinSize_.x <= 0) bubbleMinSize_ = frame->SizeDelta();
    // For a text stretched across its frame the size delta is minus the margins, so (-40, -30)
    // gives insets of 40 and 30.
    const platform::Vector2 insets = -textRect->SizeDelta();
    using Axis = platform::RectTransform::Axis;
    // With insets of 40 and a minimum of 160, a preferred width of 200 gives 240, while 500 would
    // need 540 and is held at 380.
    const float width = std::clamp(text->PreferredWidth() + insets.x, bubbleMinSize_.x, BubbleMaxWidth);
    frame->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
    // Lines are counted only after the new width is applied, because the width decides where the
    // text wraps. A text that fits on one line therefore gets the height of one line.
    const std::size_t lines = text->LayoutLines(text->FontSize).size();
    const float height =
        std::clamp(text->LinesHeight(text->FontSize, lines) + insets.y, bubbleMinSize_.y, BubbleMaxHeight);
    frame->SetSizeWithCurrentAnchors(Axis::Vertical, height);
}

// Reveals the strip at once and the outcome after two seconds: the stage label and its decorations
// turn green or red, and the current level's cell plays its own animation.
void GameView::OverShowLevelTipAni(bool isVictory) {
    ViewNodes::SetActive(levelGridNode_, true);
    platform::Handle<GameView> view = this;
    // A second call replaces an outcome that is still waiting, so it is not played twice.
    overTween_.Kill();
    platform::Sequence sequence = platform::Sequence::Create();
    sequence.AppendInterval(2.0f).AppendCallback([view, isVictory] {
        GameView* hud = view.Get();
        if (!hud) return;
        const platform::Color colour = isVictory ? platform::Color{0, 1, 0, 1} : platform::Color{1, 0, 0, 1};
        platform::Sequence tint = platform::Sequence::Create();
        if (platform::Text* label = hud->stageLabel_) {
            platform::Handle<platform::Text> target = label;
            tint.Append(platform::Tweens::To<platform::Color>(
                [target] { return target->GetColor(); }, [target](platform::Color c) { target->SetColor(c); },
                colour, 0.5f));
            // Decorations that are images change on a win, those that are labels on a loss.
            Node* labelNode = label->GetNode();
            for (std::string_view side : {"Left", "Right"}) {
                if (isVictory)
                    TintDecoration<platform::Image>(tint, labelNode, side, colour);
                else
                    TintDecoration<platform::Text>(tint, labelNode, side, colour);
            }
        }
        tint.SetTarget(platform::Handle<platform::Object>(hud));
        for (LevelTipItem* cell : hud->LevelTipList) {
            // Cells are matched by level index, not by their place in the list. If none matches,
            // only the label shows the outcome.
            if (cell && cell->GetCurrentIndex() == PlayerData::CurrentLevelIndex()) {
                cell->ShowOverAni(isVictory);
                break;
            }
        }
    });
    sequence.SetTarget(platform::Handle<platform::Object>(this));
    overTween_ = sequence;
}

void GameView::OnSkip() {
    // Ignored once the level has a result, and while a video asked for earlier is still pending.
    if (GameLogic::GameToResult || IsClick) return;
    IsClick = true;
    platform::Time::SetTimeScale(0);
    platform::Handle<GameView> view = this;
    RewardAdsManager::ShowRewardAds(
        AdsManager::ERewardVideoType::Level_Skip,
        [view](bool success) {
            // Comes before the HUD check, because time has to run again even if the HUD no longer
            // exists.
            platform::Time::SetTimeScale(1);
            GameView* hud = view.Get();
            // An answer for a HUD that is gone (the level ended meanwhile) must not end the level again.
            if (!hud) return;
            // After a failed video the level simply goes on, and the button can be pressed again.
            hud->IsClick = false;
            if (!success) {
                MessageBox::Create(Common::GetString("ui_error_3"));
                return;
            }
            AdsManager::ResetInterstitialTimer();
            CommonHelper::StopAudio("bike");
            CommonHelper::StopAudio("car");
            // Set before the HUD closes and the result opens, so code that checks the flag already
            // sees the level as decided.
            GameLogic::GameToResult = true;
            UIManager::CloseWindow<GameView>(true);
            UIManager::OpenWindow<SuccessView>(-1, {Common::LevelEndType::Level_Skip});
        },
        [view] {
            platform::Time::SetTimeScale(1);
            if (GameView* hud = view.Get()) hud->IsClick = false;
        });
}
