#pragma once
// The coin counter beside the home screen, the shop and the win screen. It is the one place that adds
// coins to the balance with a count-up and a burst of pooled coins flying to its icon.
#include "core/ui/BaseView.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

#include <string_view>
#include <vector>

namespace platform {
class Text;
}

class CoinView : public BaseView {
public:
    static constexpr std::string_view ViewName = "CoinView";
    static constexpr float BurstStepSeconds = 0.1f;
    static constexpr float CoinFlySeconds = 0.3f;
    static constexpr float CountUpSeconds = 1.0f;

    void Awake() override;
    void Init(const WindowArgs& args) override;
    void OnDestroy() override;

    /// Stores the new balance at once, counts the label up to it and flies the pool from startPos.
    void OnAddCoin(int addCount, platform::Vector3 startPos);
    void OnRefreshCoin();

private:
    platform::Text* coinText_ = nullptr;
    platform::Node* coinIcon_ = nullptr;
    platform::Node* coinFlyNode_ = nullptr;
    std::vector<platform::Node*> coinList_;
    platform::Tween coinChangeAnimation_;
};
