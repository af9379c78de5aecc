#pragma once
// The tutorial overlay: an arrow over the target to hit and one of three numbered instruction panels,
// advanced by the tutorial's steps.
#include "core/ui/BaseView.h"

#include <array>
#include <string_view>

namespace platform {
class Text;
}

class GuideView : public BaseView {
public:
    static constexpr std::string_view ViewName = "GuideView";
    static constexpr std::string_view AimText = "点击射击目标";

    void Awake() override;
    /// args: [target node, step number].
    void Init(const WindowArgs& args) override;
    void OnDestroy() override;

    /// Shows panel index (1 to 3) alone; steps after the first make sure the arrow shows.
    void OnNextStep(int index);

private:
    platform::Node* arrowNode_ = nullptr;
    std::array<platform::Node*, 3> stepNodeList_{};
    platform::Text* stepText1_ = nullptr;
    platform::Text* stepText2_ = nullptr;
};
