#pragma once
// The win screen: credits the level's coins, offers to multiply them for a video by a swinging arrow
// over a ×2 ×3 ×5 ×3 ×2 scale, grows the skin progress towards the next suit, advances the level, and
// leads on to the next level or home. Everything is stored in Init, before any button is pressed.
#include "core/ui/BaseView.h"
#include "platform/tween/Tween.h"

#include <string_view>
#include <vector>

namespace platform {
class Image;
class Text;
}  // namespace platform
class SwingAnimation;

class SuccessView : public BaseView {
public:
    static constexpr std::string_view ViewName = "SuccessView";
    static constexpr float GrowSeconds = 1.0f;

    /// The level just played; -1 before Init.
    int LastLevelIndex = -1;
    /// The multiplier under the arrow; 1 until it first lands on a segment.
    int CoinMultiply = 1;
    /// The skin progress is animating: next and multiply wait for it.
    bool IsGrowSkin = false;
    /// A multiply video is being asked for.
    bool IsClick = false;
    /// The multiply has paid out; the button is spent.
    bool IsRewarded = false;
    std::vector<platform::Node*> MultiplyPoints;

    void Awake() override;
    void Init(const WindowArgs& args) override;
    void Update() override;
    void Close() override;
    void OnDestroy() override;

    /// Re-targets the skin progress at the next suit not fully owned (after a tried-on suit was won).
    void RefreshSkin();
    /// The multiplier of the segment holding the arrow, by the boundaries' and the arrow's world x;
    /// previous when no segment holds it.
    static int MultiplierAt(const std::vector<float>& boundaries, float arrow, int previous);

    void OnNext();
    void OnReward();
    void OnClose();

private:
    void RefreshRewardCount();
    void ShowSkinProgressGrowth();
    /// Draws the suit's boy and girl icons; false when the suit has no such row.
    bool ShowSuitIcons(int suit);
    void AskInterstitial();

    platform::Node* nextBtn_ = nullptr;
    platform::Node* closeBtn_ = nullptr;
    platform::Node* arrowNode_ = nullptr;
    SwingAnimation* arrowSwing_ = nullptr;
    platform::Text* coinText_ = nullptr;
    platform::Node* rewardBtn_ = nullptr;
    platform::Text* rewardText_ = nullptr;
    platform::Node* rewardIcon_ = nullptr;
    platform::Node* rewardVideo_ = nullptr;
    platform::Node* skinProgressNode_ = nullptr;
    platform::Image* boyFrame_ = nullptr;
    platform::Image* boyBar_ = nullptr;
    platform::Image* girlFrame_ = nullptr;
    platform::Image* girlBar_ = nullptr;
    platform::Text* progressText_ = nullptr;
    platform::Handle<platform::Node> crossPromo_;
    platform::Tween growTween_;
};
