#pragma once
// Procedural meshes for characters, props and scenery, with smooth or hard normals as the shape needs
// and one vertex colour. Sizes follow the engine's built-in primitives: a unit box, a sphere of radius
// 0.5, a capsule and a cylinder of radius 0.5 and height 2 along y, a 10 × 10 plane facing up, a unit
// quad facing -z. All are centred on the origin.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string_view>

namespace platform {

class MeshLibrary {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One(), Color color = Color::White());
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16,
                                        Color color = Color::White());
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24,
                                         Color color = Color::White());
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24,
                                          Color color = Color::White());
    /// Base at y = -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24,
                                      Color color = Color::White());
    static std::shared_ptr<Mesh> Plane(float width = 10, float depth = 10, int divisions = 10,
                                       Color color = Color::White());
    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1, Color color = Color::White());
    /// A ring around y: majorRadius to the tube's centre, minorRadius of the tube.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.4f, float minorRadius = 0.1f, int segments = 32,
                                       int sides = 12, Color color = Color::White());
    static std::shared_ptr<Mesh> RoundedBox(Vector3 size = Vector3::One(), float radius = 0.1f,
                                            int divisions = 4, Color color = Color::White());
    /// A puffed heart facing -z, 1 wide and about 0.9 high in x and y, `depth` thick at its fullest.
    static std::shared_ptr<Mesh> Heart(float depth = 0.4f, int segments = 48, int rings = 6,
                                       Color color = Color::White());

    /// A shared mesh with the default sizes by name ("Box", "Sphere", "Capsule", "Cylinder", "Cone",
    /// "Plane", "Quad", "Torus", "RoundedBox", "Heart"), or a coarser round shape of the same size with
    /// "Low" appended ("SphereLow", "CapsuleLow", "CylinderLow", "ConeLow", "TorusLow", "HeartLow"); null
    /// for another name. Treat it as read-only.
    static std::shared_ptr<const Mesh> Named(std::string_view name);
};

}  // namespace platform
