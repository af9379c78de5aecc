#pragma once
// Fits a window into the part of the screen its controls may use: inside the device's safe area (clear
// of a notch and a home bar) and above the banner strip. The window's root becomes a frame over that
// area, at least DesignWidth × DesignHeight canvas units and scaled down where the area is smaller, so a
// layout made for the reference screen keeps its proportions on short screens and spreads its anchored
// edges into the extra room of tall ones. Backdrops that must still cover the whole screen use
// ScreenCover. Follows changes of the screen, the safe area and the banner's size.
#include "platform/scene/Component.h"

class SafeAreaFrame : public platform::Component {
public:
    float DesignWidth = 720;
    float DesignHeight = 1180;
    /// Keep clear of the banner strip at the bottom.
    bool ReserveBanner = true;

    /// Distances from the frame's edges out to the screen's edges, in the frame's own units.
    struct Outsets {
        float Left = 0;
        float Bottom = 0;
        float Right = 0;
        float Top = 0;
        bool operator==(const Outsets&) const = default;
    };

    void Awake() override;
    void Update() override;

    /// Lays the frame out again if the screen, safe area or banner changed; true when it did.
    bool Refresh();
    Outsets ScreenOutsets();
    /// The frame's scale: 1, or less where the usable area is smaller than the design.
    float FrameScale();

private:
    struct Inputs {
        float Width = -1;
        float Height = -1;
        float SafeX = 0;
        float SafeY = 0;
        float SafeWidth = 0;
        float SafeHeight = 0;
        float Banner = 0;
        float CanvasScale = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs applied_;
    Outsets outsets_;
    float scale_ = 1;
};
