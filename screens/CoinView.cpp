/*
 * Shows the player's coins and animates gains. A COIN_ADD event stores the new total at once, then
 * runs two independent effects: a label counting up and a burst of pooled coin nodes flying to the
 * icon. COIN_REFRESH just rewrites the label from PlayerData.
 */
#include "screens/CoinView.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/Wait.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "screens/ViewNodes.h"

#include <string>

using platform::Node;

namespace {

// The pool leaves one coin per step; each hides when it reaches the icon. A routine's state lives in its
// parameters (a capturing coroutine lambda would dangle).
platform::Routine CoinBurst(std::vector<platform::Handle<Node>> coins, platform::Handle<Node> icon,
                            platform::Vector3 startPos) {
    for (const platform::Handle<Node>& handle : coins) {
        // The wait comes before the launch, so the first coin leaves after one step and the third
        // after three. A destroyed coin still uses up its step.
        co_await platform::Wait::Seconds(CoinView::BurstStepSeconds);
        Node* coin = handle.Get();
        Node* target = icon.Get();
        if (!coin || !target) continue;
        coin->SetPosition(startPos);
        coin->SetActive(true);
        // The target is read at launch: if the icon moves, later coins follow it but those in
        // flight do not. The callback holds a handle because the coin may be destroyed before it
        // lands.
        platform::NodeTweens::Move(*coin, target->Position(), CoinView::CoinFlySeconds).OnComplete([handle] {
            if (Node* done = handle.Get()) done->SetActive(false);
        });
    }
}
}  // namespace

void CoinView::Awake() {
    Node* node = GetNode();
    coinText_ = ViewNodes::Get<platform::Text>(node, "CoinNode/Frame/Text", ViewName);
    coinIcon_ = ViewNodes::Find(node, "CoinNode/Icon", ViewName);
    coinFlyNode_ = ViewNodes::Find(node, "CoinFlyNode", ViewName);
    EventListenerManager::RegisterEventListener(this, ConstantDefine::COIN_ADD, &CoinView::OnAddCoin);
    EventListenerManager::RegisterEventListener(this, ConstantDefine::COIN_REFRESH, &CoinView::OnRefreshCoin);
    coinList_.clear();
    if (coinFlyNode_)
        for (int i = 0; i < coinFlyNode_->ChildCount(); ++i)
            coinList_.push_back(coinFlyNode_->GetChild(i));
}

void CoinView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    OnRefreshCoin();
}

// Unregisters both events and stops the count before the base class tears down, so neither calls
// into a destroyed view.
void CoinView::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::COIN_ADD);
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::COIN_REFRESH);
    coinChangeAnimation_.Kill();
    BaseView::OnDestroy();
}

void CoinView::OnRefreshCoin() {
    ViewNodes::SetText(coinText_, std::to_string(PlayerData::CoinCount()));
}

void CoinView::OnAddCoin(int addCount, platform::Vector3 startPos) {
    const int now = PlayerData::CoinCount();
    // The total is saved before the animation, so killing the count loses no coins. With 100
    // coins, adding 50 counts from 100 to 150; another 20 arriving midway restarts the label at
    // 150 and ends at 170.
    PlayerData::SetCoinCount(now + addCount);
    coinChangeAnimation_.Kill();
    platform::Handle<platform::Text> label = coinText_;
    coinChangeAnimation_ = platform::Tweens::Value<int>(now, now + addCount, CountUpSeconds,
                                                        [label](int value) {
                                                            if (platform::Text* text = label.Get())
                                                                text->SetText(std::to_string(value));
                                                        })
                               .SetEase(platform::Ease::Linear)
                               .SetTarget(platform::Handle<platform::Object>(this));
    // Handles, not raw pointers, because the routine outlives this call and nodes may vanish while
    // it waits.
    std::vector<platform::Handle<Node>> coins(coinList_.begin(), coinList_.end());
    StartCoroutine(CoinBurst(std::move(coins), coinIcon_, startPos));
}
