#pragma once
// One cell of the stage strip (home screen and HUD): done, current or ahead, and at the finish the
// current cell's win or loss mark.
#include "core/ui/IBaseItem.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

#include <string_view>

class LevelTemplate;

class LevelTipItem : public platform::Component, public IBaseItem {
public:
    static constexpr std::string_view ItemName = "LevelTipItem";

    /// The level's row; null for a level the table lacks.
    const LevelTemplate* Config = nullptr;

    void Awake() override;
    void OnDestroy() override;
    /// args: [level index].
    void SetData(const WindowArgs& args) override;
    void Refresh(const WindowArgs& args) override;
    void Hide() override;
    /// The level of the cell, or -1 when its row is missing.
    int GetCurrentIndex() const;
    /// Fades the current mark and pops in the win or loss mark.
    void ShowOverAni(bool isVictory);

private:
    platform::Node* additionNode_ = nullptr;
    platform::Node* finished_ = nullptr;
    platform::Node* current_ = nullptr;
    platform::Node* aniNode_ = nullptr;
    platform::Node* win_ = nullptr;
    platform::Node* failed_ = nullptr;
    platform::Tween overTween_;
};
