#pragma once
// The fade screen that covers every scene change: its full-screen image "BG" covers the screen when it
// opens, and Hide uncovers it.
#include "core/ui/BaseView.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string_view>

namespace platform {
class Image;
}

class FadeView : public BaseView {
public:
    static constexpr std::string_view ViewName = "FadeView";

    void Awake() override;
    /// Fades "BG" to transparent black over one second, then closes (destroys) the fade screen and calls
    /// hideCompeletFun if given. A second Hide replaces the first, whose callback is dropped.
    void Hide(std::function<void()> hideCompeletFun = {});

private:
    platform::Handle<platform::Image> bg_;
    platform::Tween hideTween_;
};
