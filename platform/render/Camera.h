#pragma once
// A camera at its node's pose, looking along the node's +z, seeing the whole screen. It clears to its
// background colour (or keeps the colour and clears depth only), draws the renderers whose node layer is
// in its culling mask, and converts between world points and screen pixels (origin bottom-left). Cameras
// draw in ascending Depth; canvases in camera mode are drawn after the scene.
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/Component.h"
#include "platform/ui/ScreenCamera.h"

#include <cstdint>
#include <vector>

namespace platform {

class Camera : public Component, public ScreenCamera {
public:
    enum class CameraClearFlags { SolidColor, Depth, Nothing };

    float FieldOfView = 60;  // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
    bool Orthographic = false;
    float OrthographicSize = 5;  // half the view height
    Color BackgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    float Depth = 0;
    std::uint32_t CullingMask = 0xffffffffu;

    /// Screen width over height.
    float Aspect() const;
    Matrix4x4 ProjectionMatrix() const;
    /// World to camera space (+z forward): the inverse of the node's pose without its scale.
    Matrix4x4 WorldToCameraMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const override;
    /// Pixels in x and y, z the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// The ray starts on the near plane.
    void ScreenPointToRay(Vector2 screen, Vector3& outOrigin, Vector3& outDirection) const override;
    Node* CameraNode() const override { return GetNode(); }
    float ViewHeightAt(float distance) const override;

    /// The first enabled camera tagged "MainCamera", else the enabled camera of lowest depth; or null.
    static Camera* Main();
    /// Enabled cameras on active nodes, by ascending depth.
    static void AllCameras(std::vector<Camera*>& out);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
