/*
 * Converts between world points, screen points and a rectangle's local space. The containment test
 * rests on the local conversion, which in turn rests on meeting the rectangle's plane with a ray.
 * A null camera means that world x and y already are screen coordinates. Node transforms are read
 * as they stand, without a ForceUpdate, so layout has to be current before the call.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCamera.h"

#include <cmath>

namespace platform {

Vector2 RectTransformUtility::WorldToScreenPoint(const ScreenCamera* camera, const Vector3& world) {
    if (!camera) return Vector2(world.x, world.y);
    Vector3 screen = camera->WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screen,
                                                              const ScreenCamera* camera, Vector3& outWorld) {
    // Without a camera the ray runs straight along z through the screen point.
    Vector3 origin(screen.x, screen.y, -1);
    Vector3 direction(0, 0, 1);
    if (camera) camera->ScreenPointToRay(screen, origin, direction);
    Node* node = rect.GetNode();
    Vector3 normal = node->Rotation() * Vector3(0, 0, 1);
    Vector3 onPlane = node->Position();
    float facing = Vector3::Dot(direction, normal);
    // A ray nearly parallel to the plane has no usable meeting point, and dividing by so small a
    // value would throw the result far off.
    if (std::abs(facing) < 1e-6f) return false;
    // With the plane at z = 5, the origin at z = -1 and both directions along z, this is 6 / 1 =
    // 6.
    float distance = Vector3::Dot(onPlane - origin, normal) / facing;
    // Behind a camera there is nothing to hit. Without one the start depth of -1 has no meaning,
    // so a plane at z = -10 is still met, at distance -9.
    if (camera && distance < 0) return false;
    outWorld = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen,
                                                              const ScreenCamera* camera, Vector2& outLocal) {
    // A rectangle scaled to nothing has no inside (and no inverse to find one with).
    Vector3 scale = rect.GetNode()->LossyScale();
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 local = rect.GetNode()->InverseTransformPoint(world);
    outLocal = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen,
                                                        const ScreenCamera* camera) {
    Vector2 local;
    // The local point is set only on success, so the conversion has to stand first in the
    // condition.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

}  // namespace platform
