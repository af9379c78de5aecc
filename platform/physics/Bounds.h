#pragma once
// An axis-aligned box in world space, as centre and half size.
#include "platform/math/Vector3.h"

namespace platform {

struct Bounds {
    Vector3 Center;
    Vector3 Extents;

    Vector3 Size() const { return Extents * 2.0f; }
    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    bool Contains(const Vector3& point) const {
        Vector3 low = Min(), high = Max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
               point.z >= low.z && point.z <= high.z;
    }
};

}  // namespace platform
