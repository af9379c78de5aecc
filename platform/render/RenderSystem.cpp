#include "platform/render/RenderSystem.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBatching.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrueTypeFont.h"
#include "platform/render/UiPainter.h"
#include "platform/render/ViewVolume.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace platform {
namespace {

struct RenderState {
    bool Open = false;
    std::unique_ptr<platform::Window> Window;
    std::unique_ptr<GlRenderer> Gl;
    std::unique_ptr<UiPainter> Painter;
    FrameList Frame;
    bool FinishEachFrame = false;
    int PumpSystem = -1;
    int RenderSystemId = -1;
    // Lists of this frame, kept so their storage serves the next.
    std::vector<Camera*> Cameras;
    std::vector<Renderer*> Renderers;
    std::vector<ParticleSystem*> Systems;
    std::vector<Camera*> PickCameras;
};

RenderState& State() {
    static RenderState state;
    return state;
}

std::shared_ptr<TrueTypeFont>& Font() {
    static std::shared_ptr<TrueTypeFont> font;
    return font;
}

// The largest factor the matrix scales a length by.
float MaxScale(const Matrix4x4& m) {
    Vector3 x = m.MultiplyVector(Vector3::Right()), y = m.MultiplyVector(Vector3::Up()),
            z = m.MultiplyVector(Vector3::Forward());
    return std::sqrt(std::max({x.SqrMagnitude(), y.SqrMagnitude(), z.SqrMagnitude()}));
}

// Below this radius on screen (pixels) a mesh is drawn with its coarser version: the outline of the
// library's low shapes then lies within a third of a pixel of the full one.
constexpr float kCoarseRadius = 10;

// Radius in pixels of a sphere in view space seen through the projection.
float ScreenRadius(const Matrix4x4& projection, bool orthographic, float depth, float radius, int height) {
    float scale = projection[5] * static_cast<float>(height) * 0.5f;
    return orthographic ? radius * scale : radius * scale / std::max(depth, 1e-3f);
}

// The screen rectangle (normalized device coordinates) around a sphere in view space: that of the corners
// of the box around it, or all of the screen when the box reaches behind the camera.
void ScreenBounds(const Matrix4x4& projection, Vector3 centre, float radius, MeshDraw& draw) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        Vector4 clip = projection * Vector4(centre.x + (corner & 1 ? radius : -radius),
                                            centre.y + (corner & 2 ? radius : -radius),
                                            centre.z + (corner & 4 ? radius : -radius), 1);
        if (clip.w <= 1e-4f) return;
        minX = std::min(minX, clip.x / clip.w);
        maxX = std::max(maxX, clip.x / clip.w);
        minY = std::min(minY, clip.y / clip.w);
        maxY = std::max(maxY, clip.y / clip.w);
    }
    draw.ScreenMinX = minX;
    draw.ScreenMinY = minY;
    draw.ScreenMaxX = maxX;
    draw.ScreenMaxY = maxY;
}

void AddParticles(const Camera& camera, const ParticleSystem& system, CameraPass& pass) {
    Vector3 right = camera.GetNode()->Right(), up = camera.GetNode()->Up();
    std::vector<ColorVertex>& out = system.Additive ? pass.AdditiveParticles : pass.Particles;
    for (const Particle& particle : system.Particles()) {
        float t = std::clamp(particle.Age / particle.Lifetime, 0.0f, 1.0f);
        float half = (system.StartSize + (system.EndSize - system.StartSize) * t) * 0.5f;
        Color c = Color::Lerp(system.StartColor, system.EndColor, t);
        std::uint8_t r = Color::ToByte(c.r), g = Color::ToByte(c.g), b = Color::ToByte(c.b),
                     a = Color::ToByte(c.a);
        auto corner = [&](float sx, float sy) {
            Vector3 p = particle.Position + right * (sx * half) + up * (sy * half);
            return ColorVertex{p.x, p.y, p.z, (sx + 1) * 0.5f, (sy + 1) * 0.5f, r, g, b, a};
        };
        ColorVertex bl = corner(-1, -1), tl = corner(-1, 1), tr = corner(1, 1), br = corner(1, -1);
        for (const ColorVertex& v : {bl, tl, tr, bl, tr, br})
            out.push_back(v);
    }
}

// Light and fog of the scene, and each camera's draws: what it can see of its layers, nothing past
// the fog's end.
void Gather(RenderState& state) {
    FrameList& frame = state.Frame;
    frame.Clear();
    frame.Width = Device::ScreenWidth();
    frame.Height = Device::ScreenHeight();
    if (Light* light = Light::Main()) {
        frame.LightDirection = light->GetNode()->Forward().Normalized();
        frame.LightColor = light->Color * light->Intensity;
    } else {
        frame.LightColor = Color::Black();
    }
    frame.Ambient = RenderSettings::AmbientLight;
    frame.Fog = RenderSettings::Fog;
    frame.FogColor = RenderSettings::FogColor;
    frame.FogStart = RenderSettings::FogStartDistance;
    frame.FogEnd = RenderSettings::FogEndDistance;
    Renderer::ActiveRenderers(state.Renderers);
    ParticleSystem::ActiveSystems(state.Systems);
    frame.Cameras.resize(state.Cameras.size());
    for (std::size_t c = 0; c < state.Cameras.size(); ++c) {
        Camera* camera = state.Cameras[c];
        CameraPass& pass = frame.Cameras[c];
        pass.View = camera->WorldToCameraMatrix();
        pass.Projection = camera->ProjectionMatrix();
        pass.Background = camera->BackgroundColor;
        pass.ClearColor = camera->ClearFlags == Camera::CameraClearFlags::SolidColor;
        pass.ClearDepth = camera->ClearFlags != Camera::CameraClearFlags::Nothing;
        ViewVolume volume(*camera, frame.Fog ? frame.FogEnd : std::numeric_limits<float>::infinity());
        for (Renderer* renderer : state.Renderers) {
            Node* node = renderer->GetNode();
            if (!(camera->CullingMask & (1u << node->Layer()))) continue;
            if (UiPainter::InCameraCanvas(*node)) continue;  // drawn with its canvas
            MeshDraw draw;
            if (!renderer->MakeDraw(pass.View, draw)) continue;
            Vector3 centre;
            float radius;
            draw.Mesh->BoundingSphere(centre, radius);
            Vector3 seen = pass.View.MultiplyPoint3x4(draw.World.MultiplyPoint3x4(centre));
            radius *= MaxScale(draw.World);
            if (!volume.SeesSphere(seen, radius)) continue;
            if (draw.Mesh->Coarser && !(draw.Variant & MeshDraw::Shaped) &&
                ScreenRadius(pass.Projection, camera->Orthographic, seen.z, radius, frame.Height) < kCoarseRadius)
                draw.Mesh = draw.Mesh->Coarser.get();
            if (draw.Material && draw.Material->Transparent) {
                ScreenBounds(pass.Projection, seen, radius, draw);
                pass.Transparent.push_back(draw);
            } else {
                pass.Opaque.push_back(draw);
            }
        }
        MeshBatching::SortOpaque(pass.Opaque);
        MeshBatching::SortTransparent(pass.Transparent);
        for (ParticleSystem* system : state.Systems)
            if (camera->CullingMask & (1u << system->GetNode()->Layer())) AddParticles(*camera, *system, pass);
    }
}

void Draw() {
    RenderState& state = State();
    Camera::AllCameras(state.Cameras);
    Gather(state);
    state.Painter->Paint(state.Frame, state.Cameras);
    state.Gl->Draw(state.Frame);
}

// Through the cameras from the one drawn last (on top), each seeing only the layers it draws, so a
// model shown by the UI camera is picked through that camera.
Node* PickCollider(Vector2 screen) {
    std::vector<Camera*>& cameras = State().PickCameras;
    Camera::AllCameras(cameras);
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* camera = *it;
        Vector3 origin, direction;
        camera->ScreenPointToRay(screen, origin, direction);
        RaycastHit hit;
        float range = camera->FarClipPlane - camera->NearClipPlane;
        if (Physics::Raycast(origin, direction, hit, range, camera->CullingMask & Physics::DefaultRaycastLayers))
            return hit.HitNode;
    }
    return nullptr;
}

}  // namespace

bool RenderSystem::Open(const RenderOptions& options, std::string& outError) {
    RenderState& state = State();
    if (state.Open) Close();
    RenderComponents::Register();
    Input::SetPointerPicker(PickCollider);
    // The same metrics headless and windowed, so layout never depends on the backend.
    if (!Font()) Font() = TrueTypeFont::Load(TrueTypeFont::DefaultFile);
    FontMetrics::SetCurrent(Font());
    if (!options.Headless) {
        state.Window = Window::Open(options.Width, options.Height, options.Title, outError);
        if (!state.Window) return false;
        state.Gl = GlRenderer::Create(state.Window->IsEs(), outError);
        if (!state.Gl) {
            state.Window.reset();
            return false;
        }
        state.Painter = std::make_unique<UiPainter>(Font());
        state.PumpSystem = Engine::AddSystem(
            FramePhase::Input, [] { State().Window->PumpEvents(); }, EngineSystems::WindowEvents);
    } else {
        Device::SetScreenSize(options.Width, options.Height);
    }
    // After the canvases' layout (which runs early in the render phase).
    state.RenderSystemId = Engine::AddSystem(
        FramePhase::Render, [] { Render(); }, EngineSystems::Drawing);
    state.Open = true;
    return true;
}

void RenderSystem::Close(bool forGood) {
    RenderState& state = State();
    if (!state.Open) return;
    Engine::RemoveSystem(state.RenderSystemId);
    if (state.PumpSystem >= 0) Engine::RemoveSystem(state.PumpSystem);
    state.PumpSystem = state.RenderSystemId = -1;
    state.Painter.reset();
    if (state.Gl && !forGood) state.Gl->SaveTextures();
    state.Gl.reset();  // while the context still exists
    state.Window.reset();
    state.Frame = FrameList{};
    // Labels laid out after this (tests in the same process) must not depend on a closed renderer's font.
    FontMetrics::SetCurrent(nullptr);
    state.Open = false;
}

bool RenderSystem::IsOpen() {
    return State().Open;
}

bool RenderSystem::HasWindow() {
    return State().Window != nullptr;
}

void RenderSystem::Render() {
    RenderState& state = State();
    if (!state.Window) return;
    Draw();
    if (state.FinishEachFrame) state.Gl->Finish();
    state.Window->SwapBuffers();
}

std::optional<Picture> RenderSystem::Capture() {
    RenderState& state = State();
    if (!state.Window) return std::nullopt;
    Canvas::ForceUpdateCanvases();
    Draw();
    Picture picture = state.Gl->ReadPixels(state.Frame.Width, state.Frame.Height);
    state.Window->SwapBuffers();  // the window then shows the very pixels read
    return picture;
}

bool RenderSystem::Screenshot(const std::string& file, std::string& outError) {
    std::optional<Picture> picture = Capture();
    if (!picture) {
        outError = "there is no window to take a screenshot of (headless run)";
        return false;
    }
    if (!stbi_write_png(file.c_str(), picture->Width, picture->Height, 4, picture->Pixels.data(),
                        picture->Width * 4)) {
        outError = "cannot write " + file;
        return false;
    }
    return true;
}

GlRenderer::Stats RenderSystem::LastFrameStats() {
    return State().Gl ? State().Gl->LastFrame() : GlRenderer::Stats{};
}

void RenderSystem::SetFinishEachFrame(bool finish) {
    State().FinishEachFrame = finish;
}

void RenderSystem::WindowPosition(int& outX, int& outY) {
    outX = outY = 0;
    if (State().Window) State().Window->Position(outX, outY);
}

}  // namespace platform
