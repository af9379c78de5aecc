/*
 * Tests bounding spheres against a camera's view. The constructor copies what it needs from the
 * camera, so a later change of the camera needs a new ViewVolume.
 */
#include "platform/render/ViewVolume.h"

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace platform {

ViewVolume::ViewVolume(const Camera& camera, float farLimit)
    : orthographic_(camera.Orthographic),
      near_(camera.NearClipPlane),
      far_(std::min(camera.FarClipPlane, farLimit)) {
    if (orthographic_) {
        halfHeight_ = camera.OrthographicSize;
        halfWidth_ = halfHeight_ * camera.Aspect();
    } else {
        halfHeight_ = std::tan(camera.FieldOfView * 0.5f * Mathf::Deg2Rad);
        halfWidth_ = halfHeight_ * camera.Aspect();
    }
    // At a vertical field of view of 90° halfHeight_ is 1, and sideScaleY_ about 0.707.
    sideScaleX_ = 1.0f / std::sqrt(1 + halfWidth_ * halfWidth_);
    sideScaleY_ = 1.0f / std::sqrt(1 + halfHeight_ * halfHeight_);
}

// Planes are tested one by one, so a sphere just outside a corner may still pass.
bool ViewVolume::SeesSphere(const Vector3& c, float radius) const {
    if (c.z + radius < near_ || c.z - radius > far_) return false;
    if (orthographic_) return std::abs(c.x) - radius <= halfWidth_ && std::abs(c.y) - radius <= halfHeight_;
    // Distance outside each side plane (x = ±z·tan), along the plane's unit normal.
    return (std::abs(c.x) - c.z * halfWidth_) * sideScaleX_ <= radius &&
           (std::abs(c.y) - c.z * halfHeight_) * sideScaleY_ <= radius;
}

}  // namespace platform
