/*
 * Converts points between world space and screen pixels using the pose of the camera's node, and
 * keeps the list of enabled cameras. View space has z pointing forward, so a screen point's z is
 * its distance along the view axis in both directions of the conversion. OnEnable and OnDisable
 * maintain a shared registry, which AllCameras prunes and sorts and Main only scans.
 */
#include "platform/render/Camera.h"

#include "platform/device/Device.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Holds handles rather than pointers, so an entry whose camera is gone reads as null and can be
// skipped.
std::vector<Handle<Camera>>& Registry() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

// At least 1, since Aspect and ScreenToWorldPoint divide by the screen size.
float ScreenWidth() {
    return static_cast<float>(std::max(1, Device::ScreenWidth()));
}

float ScreenHeight() {
    return static_cast<float>(std::max(1, Device::ScreenHeight()));
}

}  // namespace

float Camera::Aspect() const {
    return ScreenWidth() / ScreenHeight();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (Orthographic) {
        // OrthographicSize is half the view height: 5 at aspect 2 shows 20 by 10 units.
        float h = OrthographicSize, w = h * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, NearClipPlane, FarClipPlane);
    }
    return Matrix4x4::Perspective(FieldOfView, Aspect(), NearClipPlane, FarClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Node* node = GetNode();
    // The inverse of the node's pose: translation applies first, then the inverse rotation. Scale
    // is left out, so a scaled node does not distort the view.
    return Matrix4x4::Rotate(Quaternion::Inverse(node->Rotation())) * Matrix4x4::Translate(-node->Position());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1);
    // A point level with the eye has w near 0 in perspective; the tiny substitute avoids dividing
    // by zero.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return Vector3((clip.x / w + 1) * 0.5f * ScreenWidth(), (clip.y / w + 1) * 0.5f * ScreenHeight(), view.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float nx = screen.x / ScreenWidth() * 2 - 1, ny = screen.y / ScreenHeight() * 2 - 1;
    Vector3 view;
    if (Orthographic) {
        view = Vector3(nx * OrthographicSize * Aspect(), ny * OrthographicSize, screen.z);
    } else {
        // The half height of the view at distance 1, scaled by screen.z below: at 90 degrees and z
        // 10, the top edge is 10 units up.
        float tanHalf = std::tan(FieldOfView * 0.5f * Mathf::Deg2Rad);
        view = Vector3(nx * tanHalf * Aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
    }
    const Node* node = GetNode();
    return node->Position() + node->Rotation() * view;
}

void Camera::ScreenPointToRay(Vector2 screen, Vector3& outOrigin, Vector3& outDirection) const {
    outOrigin = ScreenToWorldPoint(Vector3(screen.x, screen.y, NearClipPlane));
    if (Orthographic) {
        outDirection = GetNode()->Forward();
    } else {
        // Perspective rays fan out from the eye through the near-plane point, while orthographic
        // ones are parallel.
        outDirection = (outOrigin - GetNode()->Position()).Normalized();
    }
}

float Camera::ViewHeightAt(float distance) const {
    if (Orthographic) return OrthographicSize * 2;
    return 2 * distance * std::tan(FieldOfView * 0.5f * Mathf::Deg2Rad);
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    auto& registry = Registry();
    std::erase_if(registry, [](const Handle<Camera>& camera) { return !camera.Get(); });
    out.clear();
    for (const auto& handle : registry)
        if (Camera* camera = handle.Get(); camera->IsActiveAndEnabled()) out.push_back(camera);
    // By depth, equal depths in the order enabled; an insertion sort, as a stable sort would allocate a
    // buffer every frame for a handful of cameras.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->Depth < out[j - 1]->Depth; --j)
            std::swap(out[j], out[j - 1]);
}

Camera* Camera::Main() {
    // Looked up often by game code: no list is built.
    Camera* tagged = nullptr;
    Camera* lowest = nullptr;
    for (const auto& handle : Registry()) {
        Camera* camera = handle.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        if (camera->GetNode()->CompareTag("MainCamera") && (!tagged || camera->Depth < tagged->Depth))
            tagged = camera;
        // The fallback when no active camera has the tag; the strict comparison lets the earliest
        // registered win ties.
        if (!lowest || camera->Depth < lowest->Depth) lowest = camera;
    }
    return tagged ? tagged : lowest;
}

void Camera::OnEnable() {
    Registry().emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), Handle<Camera>(this));
}

}  // namespace platform
