#pragma once
// Keeps the view of a portrait design on every phone: on a screen narrower than DesignAspect it widens
// its camera's vertical field of view so the design's width still fits (a tall phone sees more above and
// below, never less at the sides); on a wider one it keeps the design's vertical field of view. It owns
// the camera's FieldOfView from Awake on: the value the camera was loaded with is the design's.
#include "platform/scene/Component.h"

namespace platform {

class CameraFitWidth : public Component {
public:
    float DesignAspect = 9.0f / 16.0f;  // width over height the content was laid out for

    /// The vertical field of view (degrees) that shows `designFov` at `designAspect` at least as wide at
    /// `aspect`; aspects are width over height.
    static float FitFieldOfView(float designFov, float designAspect, float aspect);

    void Awake() override;
    void OnEnable() override;
    // Late so a window resized during the frame is framed before the frame is drawn.
    void LateUpdate() override;

private:
    void Apply();

    float designFov_ = 60;
};

}  // namespace platform
