/*
 * Turns common UI animations into TargetTween calls, each passing the component, the end value,
 * the duration and two lambdas that read and write one property. The lambdas capture nothing and
 * get the component as an argument, so they hold no reference of their own to it. The
 * single-number Scale goes through the Vector3 one.
 */
#include "platform/tween/UiTweens.h"

#include "platform/scene/Node.h"
#include "platform/tween/TargetTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Tween UiTweens::Color(Graphic& graphic, platform::Color end, float duration) {
    return TargetTween<platform::Color>(
        graphic, end, duration, [](const Graphic& g) { return g.GetColor(); },
        [](Graphic& g, platform::Color value) { g.SetColor(value); });
}

Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    return TargetTween<float>(
        graphic, endAlpha, duration, [](const Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float alpha) {
            // Reads the colour again on each write, so red, green and blue changed by other code
            // during the fade are kept. Writing back a colour stored at the start would undo such
            // changes.
            platform::Color color = g.GetColor();
            color.a = alpha;
            g.SetColor(color);
        });
}

Tween UiTweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    return TargetTween<float>(
        group, endAlpha, duration, [](const CanvasGroup& g) { return g.Alpha; },
        [](CanvasGroup& g, float alpha) { g.Alpha = alpha; });
}

Tween UiTweens::FillAmount(Image& image, float end, float duration) {
    return TargetTween<float>(
        image, end, duration, [](const Image& i) { return i.FillAmount(); },
        [](Image& i, float amount) { i.SetFillAmount(amount); });
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return TargetTween<Vector2>(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 position) { r.SetAnchoredPosition(position); });
}

Tween UiTweens::Scale(RectTransform& rect, Vector3 end, float duration) {
    return TargetTween<Vector3>(
        rect, end, duration, [](const RectTransform& r) { return r.GetNode()->LocalScale(); },
        [](RectTransform& r, Vector3 scale) { r.GetNode()->SetLocalScale(scale); });
}

Tween UiTweens::Scale(RectTransform& rect, float end, float duration) {
    // z is scaled too: 1.2 becomes (1.2, 1.2, 1.2).
    return Scale(rect, Vector3(end, end, end), duration);
}

}  // namespace platform
