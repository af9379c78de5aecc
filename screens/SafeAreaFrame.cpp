/*
 * Turns screen pixels into a rectangle in canvas units and lays the node's RectTransform over it.
 * Refresh gathers the measurements, compares them with the last applied set and does the layout
 * only on a change, so it can run every frame. The two getters refresh first, so their callers
 * need not care which component updates earlier.
 */
#include "screens/SafeAreaFrame.h"

#include "platform/device/Device.h"
#include "platform/scene/Node.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

using platform::Device;
using platform::Vector2;

void SafeAreaFrame::Awake() {
    Refresh();
}

void SafeAreaFrame::Update() {
    Refresh();
}

bool SafeAreaFrame::Refresh() {
    auto* rect = GetNode()->GetComponent<platform::RectTransform>();
    platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return false;
    Inputs now;
    now.Width = static_cast<float>(Device::ScreenWidth());
    now.Height = static_cast<float>(Device::ScreenHeight());
    const platform::ScreenRect safe = Device::SafeArea();
    // A device that reports no safe area gets the full screen instead.
    const bool hasSafeArea = safe.Width > 0 && safe.Height > 0;
    now.SafeX = hasSafeArea ? safe.X : 0;
    now.SafeY = hasSafeArea ? safe.Y : 0;
    now.SafeWidth = hasSafeArea ? safe.Width : now.Width;
    now.SafeHeight = hasSafeArea ? safe.Height : now.Height;
    // A real banner sits above the home bar, so both are kept clear of.
    now.Banner = ReserveBanner ? platform::AdNetwork::BannerHeightPixels() : 0;
    now.CanvasScale = canvas->ScaleFactor();
    // A canvas scale of zero would divide by zero below; applied_ is left alone, so the next frame
    // tries again.
    if (now == applied_ || now.CanvasScale <= 0) return false;
    applied_ = now;

    const float k = now.CanvasScale;
    const Vector2 size = canvas->CanvasSize();
    const float left = now.SafeX / k;
    const float right = std::max(0.0f, now.Width - now.SafeX - now.SafeWidth) / k;
    const float top = std::max(0.0f, now.Height - now.SafeY - now.SafeHeight) / k;
    const float bottom = (now.SafeY + now.Banner) / k;
    const float width = std::max(1.0f, size.x - left - right);
    const float height = std::max(1.0f, size.y - bottom - top);
    // A usable area of 576 by 1180 with the default design gives min(1, 0.8, 1) = 0.8; the frame
    // is then 720 by 1475 units and, scaled by 0.8, covers 576 by 1180 again.
    scale_ = std::min({1.0f, width / DesignWidth, height / DesignHeight});

    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetSizeDelta({width / scale_, height / scale_});
    const Vector2 pivot = rect->Pivot();
    // Both anchors sit in the parent's lower left corner, so this places the pivot, and it uses
    // the size after scaling.
    rect->SetAnchoredPosition({left + pivot.x * width, bottom + pivot.y * height});
    GetNode()->SetLocalScale({scale_, scale_, scale_});
    // Divided by the scale because a child's units shrink with the frame: 40 canvas units at 0.8
    // are 50 here.
    outsets_ = {left / scale_, bottom / scale_, right / scale_, top / scale_};
    // What the window's parts read of their places from now on (entrances, bars) must be the new ones.
    platform::Canvas::ForceUpdateCanvases();
    return true;
}

SafeAreaFrame::Outsets SafeAreaFrame::ScreenOutsets() {
    Refresh();
    return outsets_;
}

float SafeAreaFrame::FrameScale() {
    Refresh();
    return scale_;
}
