/*
 * Ties the component and field names written in resource files to C++ members. Each component gets
 * one function-local static registrar, built from its file name and a lambda that lists its
 * fields, so the first call builds them in order and later calls pass over them. The strings are
 * the file format: a C++ member can be renamed freely, but changing a string breaks the files that
 * use it.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/CameraFitWidth.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/res/ComponentRegistrar.h"

namespace platform {

void RenderComponents::Register() {
    // Runs on every call, unlike the statics below, which are built only once.
    Material::RegisterLoader();
    static const ComponentRegistrar<Camera> camera("Camera", [](auto& type) {
        type.Field("FieldOfView", &Camera::FieldOfView)
            .Field("NearClipPlane", &Camera::NearClipPlane)
            .Field("FarClipPlane", &Camera::FarClipPlane)
            .Field("Orthographic", &Camera::Orthographic)
            .Field("OrthographicSize", &Camera::OrthographicSize)
            .Field("BackgroundColor", &Camera::BackgroundColor)
            .Field("Depth", &Camera::Depth)
            .Mask("CullingMask", &Camera::CullingMask);
        // The drawing code turns these into two clears: SolidColor clears colour and depth, Depth
        // clears only depth and keeps the colours already drawn, Nothing clears neither.
        type.Enum("ClearFlags", &Camera::ClearFlags,
                  {{"SolidColor", Camera::CameraClearFlags::SolidColor},
                   {"Depth", Camera::CameraClearFlags::Depth},
                   {"Nothing", Camera::CameraClearFlags::Nothing}});
    });
    static const ComponentRegistrar<CameraFitWidth> fitWidth(
        "CameraFitWidth", [](auto& type) { type.Field("DesignAspect", &CameraFitWidth::DesignAspect); });
    static const ComponentRegistrar<Light> light("Light", [](auto& type) {
        type.Field("Color", &Light::Color).Field("Intensity", &Light::Intensity);
    });
    // The file's "Mesh" fills MeshName, a name and not a mesh object.
    static const ComponentRegistrar<MeshFilter> meshFilter(
        "MeshFilter", [](auto& type) { type.Field("Mesh", &MeshFilter::MeshName); });
    // Fills the shared material; a renderer gets its own copy only once GetMaterial is called on
    // it.
    static const ComponentRegistrar<MeshRenderer> meshRenderer(
        "MeshRenderer", [](auto& type) { type.Field("Material", &MeshRenderer::SharedMaterial); });
    // Widen takes effect only together with a mesh name, when the named mesh is first looked up,
    // so both belong in the file.
    static const ComponentRegistrar<SkinnedMeshRenderer> skinned("SkinnedMeshRenderer", [](auto& type) {
        type.Field("Material", &SkinnedMeshRenderer::SharedMaterial)
            .Field("Mesh", &SkinnedMeshRenderer::MeshName)
            .Field("Widen", &SkinnedMeshRenderer::Widen)
            .Field("RootBone", &SkinnedMeshRenderer::RootBone);
    });
    // Size and colour run from their Start to their End value over a particle's life: StartSize 1
    // and EndSize 3 give 2 at half its lifetime.
    static const ComponentRegistrar<ParticleSystem> particles("ParticleSystem", [](auto& type) {
        type.Field("Duration", &ParticleSystem::Duration)
            .Field("Looping", &ParticleSystem::Looping)
            .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
            .Field("StartLifetime", &ParticleSystem::StartLifetime)
            .Field("StartSpeed", &ParticleSystem::StartSpeed)
            .Field("StartSize", &ParticleSystem::StartSize)
            .Field("EndSize", &ParticleSystem::EndSize)
            .Field("StartColor", &ParticleSystem::StartColor)
            .Field("EndColor", &ParticleSystem::EndColor)
            .Field("GravityModifier", &ParticleSystem::GravityModifier)
            .Field("EmissionRate", &ParticleSystem::EmissionRate)
            .Field("BurstCount", &ParticleSystem::BurstCount)
            .Field("MaxParticles", &ParticleSystem::MaxParticles)
            .Field("ShapeAngle", &ParticleSystem::ShapeAngle)
            .Field("ShapeRadius", &ParticleSystem::ShapeRadius)
            .Field("Additive", &ParticleSystem::Additive);
        type.Enum("StopAction", &ParticleSystem::StopAction,
                  {{"None", ParticleSystem::StopActionKind::None},
                   {"Disable", ParticleSystem::StopActionKind::Disable},
                   {"Destroy", ParticleSystem::StopActionKind::Destroy}});
    });
}

}  // namespace platform
