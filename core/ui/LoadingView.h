#pragma once
// The start-up loading screen: its bar "Progress/Bar" fills over four seconds, then the screen closes
// and the level scene of the current level is loaded.
#include "core/ui/BaseView.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

#include <string_view>

namespace platform {
class Image;
}

class LoadingView : public BaseView {
public:
    static constexpr std::string_view ViewName = "LoadingView";
    static constexpr float LoadingSeconds = 4.0f;

    void Awake() override;
    void Init(const WindowArgs& args) override;
    /// Loads the level scene of PlayerData's current level.
    static void StartGame();

private:
    platform::Handle<platform::Image> bar_;
    platform::Tween fillTween_;
};
