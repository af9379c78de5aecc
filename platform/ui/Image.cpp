/*
 * Cuts an image's rectangle down to the part a straight fill shows, and sizes the rectangle to its
 * sprite. Sprite sizes come from one callback shared by the images of the process, so SpriteSize
 * and SetNativeSize find no size until SetSpriteSizeProvider has installed it.
 */
#include "platform/ui/Image.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {
namespace {

Image::SpriteSizeProvider& Provider() {
    static Image::SpriteSizeProvider provider;
    return provider;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FilledRect() const {
    RectTransform* rect = GetRectTransform();
    Rect whole = rect ? rect->GetRect() : Rect{};
    if (Type != ImageType::Filled) return whole;
    Rect filled = whole;
    if (FillMethod == FillMethodKind::Horizontal) {
        filled.Width = whole.Width * fillAmount_;
        // Filling from the far edge moves the start: a width of 200 at 0.25 leaves 50, and X
        // shifts by 150.
        if (FillOrigin == 1) filled.X = whole.XMax() - filled.Width;
    } else if (FillMethod == FillMethodKind::Vertical) {
        filled.Height = whole.Height * fillAmount_;
        if (FillOrigin == 1) filled.Y = whole.YMax() - filled.Height;
    }
    return filled;
}

std::optional<Vector2> Image::SpriteSize() const {
    // Calling an empty std::function throws, so the provider is tested first.
    if (Sprite.empty() || !Provider()) return std::nullopt;
    return Provider()(Sprite);
}

bool Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    std::optional<Vector2> size = SpriteSize();
    if (!rect || !size) {
        Log::Warning("Image '{}': no size known for sprite '{}'", GetNode()->Name(), Sprite);
        return false;
    }
    // A native size is a fixed size: the anchors collapse to one point, as the element is not stretched.
    rect->SetAnchorMax(rect->AnchorMin());
    // With equal anchors the span is zero, which makes the size delta the whole size.
    rect->SetSizeDelta(*size);
    return true;
}

void Image::SetSpriteSizeProvider(SpriteSizeProvider provider) {
    Provider() = std::move(provider);
}

}  // namespace platform
