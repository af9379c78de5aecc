#pragma once
// Tweens of UI elements, each targeted at the component it animates (so it ends silently when that is
// destroyed, and plays on across scene loads while it lives): a graphic's colour or alpha, a canvas
// group's alpha, an image's fill amount, a rectangle's anchored position and scale.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    static Tween Color(Graphic& graphic, platform::Color end, float duration);
    /// Only the alpha changes; the colour stays free for other code.
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
    static Tween FillAmount(Image& image, float end, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
    /// The local scale of the rectangle's node.
    static Tween Scale(RectTransform& rect, Vector3 end, float duration);
    static Tween Scale(RectTransform& rect, float end, float duration);
};

}  // namespace platform
