#pragma once
// The loss screen: a ten-second countdown that retries the level by itself, a retry button popping in,
// a skip of the level for a video (then it counts as won) and a way home.
#include "core/ui/BaseView.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

#include <string_view>

namespace platform {
class Image;
class Text;
}  // namespace platform

class FailedView : public BaseView {
public:
    static constexpr std::string_view ViewName = "FailedView";
    static constexpr float RetryPopDelay = 2.5f;

    platform::Vector3 OriginRetrySize;
    /// Seconds left on the countdown.
    float CurrentTime = 0;
    bool IsDownTime = true;
    /// A skip video is being asked for.
    bool IsClick = false;

    void Awake() override;
    void Init(const WindowArgs& args) override;
    void Update() override;
    void Close() override;
    void OnDestroy() override;

    /// The countdown's number for seconds left: 10 at the start, 1 during the last second.
    static int CountdownNumber(float secondsLeft);

    void OnRetry();
    void OnSkip();
    void OnClose();
    void DoRetry();

private:
    platform::Node* retryBtn_ = nullptr;
    platform::Image* downIcon_ = nullptr;
    platform::Text* downText_ = nullptr;
    platform::Tween retryTween_;
    bool isLeaving_ = false;
};
