#pragma once
// What a camera can see, for culling: a sphere in the camera's view space (+z forward) against its near
// plane, its four sides and a far limit, the far plane or nearer (past the fog's end a surface would be
// all fog colour, which is what the background shows).
#include "platform/math/Vector3.h"

namespace platform {

class Camera;

class ViewVolume {
public:
    ViewVolume(const Camera& camera, float farLimit);

    bool SeesSphere(const Vector3& viewCentre, float radius) const;

private:
    bool orthographic_;
    float near_, far_;
    float halfWidth_, halfHeight_;  // orthographic: half the view; perspective: tangents of the half angles
    float sideScaleX_, sideScaleY_;  // 1 / the length of the side planes' normals (perspective)
};

}  // namespace platform
