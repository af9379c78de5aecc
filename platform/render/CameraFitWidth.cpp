/*
 * Remembers the camera's loaded field of view once, then on enabling and in every late update
 * works out the angle from that stored value, so repeated calls do not compound.
 */
#include "platform/render/CameraFitWidth.h"

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace platform {

float CameraFitWidth::FitFieldOfView(float designFov, float designAspect, float aspect) {
    // Written as negations so that a NaN aspect also returns the design's angle.
    if (!(aspect > 0) || !(designAspect > 0) || aspect >= designAspect) return designFov;
    // Same horizontal half-extent: tan(h/2) = tan(v/2) * aspect.
    const float tanHalf = std::tan(designFov * 0.5f * Mathf::Deg2Rad) * designAspect / aspect;
    // For 60 degrees designed at 0.5625 and an aspect of 0.45, tanHalf is 0.577 * 1.25 = 0.722,
    // giving about 71.6 degrees.
    return 2 * std::atan(tanHalf) * Mathf::Rad2Deg;
}

void CameraFitWidth::Awake() {
    if (const Camera* camera = GetComponent<Camera>()) designFov_ = camera->FieldOfView;
}

void CameraFitWidth::OnEnable() {
    Apply();
}

void CameraFitWidth::LateUpdate() {
    Apply();
}

void CameraFitWidth::Apply() {
    if (Camera* camera = GetComponent<Camera>())
        camera->FieldOfView = FitFieldOfView(designFov_, DesignAspect, camera->Aspect());
}

}  // namespace platform
