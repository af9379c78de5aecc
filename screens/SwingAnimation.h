#pragma once
// An authored back-and-forth motion of a screen element: the multiplier arrow sliding over its scale,
// the heaven/hell arrow swinging, the bob of a pointer, the pulse of a call to action. The node moves on
// its local x or y, turns on its local z or scales, following a sine of scaled time, so it freezes while
// the game is paused. Each frame changes the node by the swing's step only, so whatever else moves,
// turns or scales it (an entrance, a press, a fitted layout) is kept.
#include "platform/scene/Component.h"

class SwingAnimation : public platform::Component {
public:
    enum class SwingMode { Position, Height, Rotation, Scale };

    SwingMode Mode = SwingMode::Position;
    /// Local units (position), degrees (rotation) or added scale (scale) at the far end of the swing.
    float Amplitude = 0;
    /// Seconds of one whole back-and-forth.
    float Period = 1;
    /// Where in the period the swing starts (0..1).
    float Phase = 0;
    bool PlayOnAwake = true;

    void Awake() override;
    void Update() override;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

private:
    void Apply();

    bool playing_ = false;
    float time_ = 0;
    /// The swing's share of the node's pose at the last step: units, degrees or scale factor.
    float applied_ = 0;
};
