#pragma once
// The home screen over the level scene: the whole background starts the level; the corners carry the
// level number with its kind, the stage strip, the shop (with a red point when something is affordable)
// and the settings.
#include "core/ui/BaseView.h"

#include <string_view>

namespace platform {
class Text;
}

class TapView : public BaseView {
public:
    static constexpr std::string_view ViewName = "TapView";

    void Awake() override;
    void Init(const WindowArgs& args) override;
    void Close() override;
    void OnDestroy() override;

    /// Something in the shop can be bought with the coins at hand.
    static bool CanBuySomething();
    void RefreshShopRedPoint();

    void OnStart();
    void OnSkin();
    void OnSetting();

private:
    platform::Node* levelNode_ = nullptr;
    platform::Text* levelText_ = nullptr;
    platform::Text* stageLabel_ = nullptr;
    platform::Node* levelGridNode_ = nullptr;
    platform::Node* redPoint_ = nullptr;
    platform::Handle<platform::Node> crossPromo_;
};
