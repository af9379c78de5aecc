#pragma once
// The heaven-or-hell choice before such a level: an arrow swings between the angel and the devil, and
// confirming starts the level on the side the arrow points at.
#include "core/define/LevelChangeType.h"
#include "core/ui/BaseView.h"
#include "platform/math/Vector3.h"

#include <string_view>

class SwingAnimation;

class ChangeSceneView : public BaseView {
public:
    static constexpr std::string_view ViewName = "ChangeSceneView";

    LevelChangeType CurrentLevelChangeType = LevelChangeType::Heaven;
    /// Start by tap (from the home screen) or at once (straight from the level flow).
    bool IsTapInto = false;

    void Awake() override;
    /// args: [isTapInto].
    void Init(const WindowArgs& args) override;
    void Update() override;

    /// Unsigned degrees between the arrow's world up (x and y only) and the left direction.
    static float AngleFromLeft(platform::Vector3 up);
    /// Heaven up to 90 degrees from the left, hell beyond.
    static LevelChangeType SideOf(float angleFromLeft);

    void CheckArrow();
    void OnSure();

private:
    platform::Node* iconNode_ = nullptr;
    platform::Node* angleIcon_ = nullptr;
    platform::Node* devilIcon_ = nullptr;
    platform::Node* video_ = nullptr;
    platform::Node* arrow_ = nullptr;
    SwingAnimation* arrowSwing_ = nullptr;
    platform::Node* noThanks_ = nullptr;
    platform::Node* titleNormal_ = nullptr;
    platform::Node* titleBound_ = nullptr;
    bool started_ = false;
};
