#pragma once
// The HUD over a level being played: level number and kind, the two couples' love bars floating over
// them, the stage strip with the outcome at the finish, a coin counter catching the coins picked up, the
// couples' speech bubbles, the special-level banner and, after a while, a skip button paid by a video.
#include "core/define/ControllerType.h"
#include "core/ui/BaseView.h"
#include "gameplay/player/LevelHud.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
class Text;
}  // namespace platform
class LevelTipItem;

class GameView : public BaseView, public LevelHud {
public:
    static constexpr std::string_view ViewName = "GameView";
    static constexpr float BarsShowDelay = 0.3f;
    /// A speech bubble grows with its line up to this size (canvas units), then its text shrinks.
    static constexpr float BubbleMaxWidth = 380;
    static constexpr float BubbleMaxHeight = 240;
    static constexpr float CoinFlySeconds = 0.5f;

    float NpcMaxDistance = 0;
    float PlayerMaxDistance = 0;
    /// The coin number shown; display only (the level's coins are credited by the win screen).
    int CurrentCoinCount = 0;
    std::vector<LevelTipItem*> LevelTipList;
    bool IsShowSkip = false;
    /// Seconds of scaled play counted towards revealing the skip button.
    float CurrentTime = 0;
    /// A skip video is being asked for.
    bool IsClick = false;

    void Awake() override;
    void Init(const WindowArgs& args) override;
    void Update() override;
    void OnDestroy() override;

    /// Shows the strip and, two seconds later, the outcome on it.
    void OverShowLevelTipAni(bool isVictory) override;
    void SetNpcProgressVisible(bool visible) override;
    void SetProgressVisible(bool visible);
    void ResetNpcProgressScale() override;
    /// The play-time parts (love bars, bubbles, level label and strip, coin counter, skip button) make
    /// way for a result screen opened over the HUD, which shows its own.
    void HideForResult();

    void OnRefreshLove(ControllerType type, float value);
    void OnGetCoin(platform::Vector3 worldPos, int addCount);
    void OnShowDialog(platform::Vector3 girlPos, platform::Vector3 boyPos, std::string girlContent,
                      std::string boyContent);
    void OnSkip();

private:
    struct LoveBar {
        platform::Node* Root = nullptr;
        platform::Image* Fill = nullptr;
        platform::Node* LowPoint = nullptr;
        platform::Node* Line = nullptr;
        platform::Handle<platform::Node> Character;  // the couple's "ProgressNode"
    };
    void FindBar(LoveBar& bar, std::string_view path, std::string_view character, float& outMaxDistance);
    void SetLove(LoveBar& bar, float fraction, float maxDistance);
    void PlaceBar(LoveBar& bar);
    void ShowBubble(platform::Node* bubble, platform::Vector3 worldPos, std::string content);
    void FitBubbleToText(platform::Node* bubble, platform::Text* text);
    void ShowRewardTip();
    platform::Node* TakeFlyCoin(const platform::Node& prefab);

    platform::Node* skip_ = nullptr;
    platform::Node* coinFlyNode_ = nullptr;
    platform::Node* coinIcon_ = nullptr;
    std::vector<platform::Handle<platform::Node>> idleCoins_;  // landed flying coins, hidden for reuse
    platform::Text* coinText_ = nullptr;
    platform::Node* levelNode_ = nullptr;
    platform::Text* levelText_ = nullptr;
    platform::Text* stageLabel_ = nullptr;
    platform::Node* levelGridNode_ = nullptr;
    platform::Node* loveProgressNode_ = nullptr;
    LoveBar npcBar_;
    LoveBar playerBar_;
    platform::Node* girlDialog_ = nullptr;
    platform::Node* boyDialog_ = nullptr;
    platform::Node* rewardTip_ = nullptr;
    platform::Node* coinNode_ = nullptr;
    platform::Node* dialogNode_ = nullptr;
    platform::Vector2 bubbleMinSize_;  // the bubbles' layout size, read before the first one is fitted
    platform::Tween notchTween_;
    platform::Tween rewardTipTween_;
    platform::Tween overTween_;
    platform::Tween npcScaleTween_;
};
