/*
 * Fades the full-screen image out and then closes the window. Awake looks the image up once, and
 * Hide runs a tween on it whose completion closes the window before calling the caller's function.
 */
#include "core/ui/FadeView.h"

#include "core/ui/UIManager.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using platform::Color;
using platform::Image;

void FadeView::Awake() {
    platform::Node* node = GetNode()->Find("BG");
    bg_ = node ? node->GetComponent<Image>() : nullptr;
    if (!bg_) platform::Log::Error("FadeView: the image \"BG\" is missing");
}

void FadeView::Hide(std::function<void()> hideCompeletFun) {
    hideTween_.Kill();
    // Owns the callback and does not capture this, because closing destroys the window before the
    // callback runs.
    auto finish = [callback = std::move(hideCompeletFun)] {
        UIManager::CloseWindow<FadeView>(true);
        if (callback) callback();
    };
    Image* bg = bg_.Get();
    if (!bg) {
        // With no image there is nothing to fade, so the callback runs before Hide returns.
        finish();
        return;
    }
    platform::Handle<Image> target = bg;
    hideTween_ = platform::Tweens::To<Color>([target] { return target->GetColor(); },
                                             [target](Color color) { target->SetColor(color); },
                                             Color{0, 0, 0, 0}, 1.0f)
                     .SetEase(platform::Ease::Linear)
                     .SetTarget(platform::Handle<platform::Object>(bg))
                     .OnComplete(std::move(finish));
}
