/*
 * Generates each shape through a Builder, which also settles the winding, so the shape functions
 * need only supply normals that point outwards. Round shapes describe a profile that Lathe turns
 * around y, with Disk closing flat ends; the others place their vertices themselves and join them
 * with Quad or Grid. Named builds default-sized shapes on first request, caches them for later
 * callers and links round ones to their Low versions.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace platform {
namespace {

// Builds a mesh whose triangles always face the way their vertex normals point, so every shape keeps
// the clockwise-front convention without hand-checked index orders.
class Builder {
public:
    explicit Builder(Color color) : color_(color), mesh_(std::make_shared<Mesh>()) {}

    // Appends to all four arrays together, so they stay equally long and one index serves them
    // all. Corners that need different normals or texture coordinates must be added as separate
    // vertices.
    std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        mesh_->Vertices.push_back(position);
        mesh_->Normals.push_back(normal.Normalized());
        mesh_->Colors.push_back(color_);
        mesh_->Uv.push_back(uv);
        return static_cast<std::uint32_t>(mesh_->Vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh_->Vertices;
        // The cross product is as long as twice the triangle's area and points out of its front.
        // For (0, 0, 0), (1, 0, 0), (0, 0, 1) it is (0, -1, 0); with normals pointing up the dot
        // product is negative, so b and c are swapped.
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (face.SqrMagnitude() < 1e-14f) return;  // degenerate (poles of spheres)
        Vector3 normal = mesh_->Normals[a] + mesh_->Normals[b] + mesh_->Normals[c];
        if (Vector3::Dot(face, normal) < 0) std::swap(b, c);
        mesh_->Triangles.insert(mesh_->Triangles.end(), {a, b, c});
    }
    // The corners must follow one another around the edge, in either direction, as the split runs
    // from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of vertices from rows × columns, joined into quads.
    void Grid(std::uint32_t first, int rows, int columns) {
        // Rows and columns count vertices, not cells: 11 × 11 gives 100 quads. The vertices must
        // have been added row by row from first on.
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                auto at = [&](int rr, int cc) {
                    return first + static_cast<std::uint32_t>(rr * columns + cc);
                };
                Quad(at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1));
            }
    }
    std::shared_ptr<Mesh> Finish() {
        mesh_->MarkChanged();
        return mesh_;
    }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(mesh_->Vertices.size()); }

private:
    Color color_;
    std::shared_ptr<Mesh> mesh_;
};

// A profile point of a surface of revolution around y: radius, height and the profile's normal.
struct ProfilePoint {
    float Radius;
    float Y;
    float NormalRadius;
    float NormalY;
};

// The profile needs at least two points and segments must be at least one, as both end up in
// divisors.
void Lathe(Builder& builder, const std::vector<ProfilePoint>& profile, int segments) {
    std::uint32_t first = builder.Count();
    for (std::size_t p = 0; p < profile.size(); ++p) {
        const ProfilePoint& point = profile[p];
        // One column more than segments: the last repeats the first position with u = 1, so the
        // texture does not run backwards across the seam. The default sphere thus has 17 rows of
        // 25 vertices, 425 in all.
        for (int s = 0; s <= segments; ++s) {
            float angle = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(angle), sn = std::sin(angle);
            builder.Vertex({point.Radius * c, point.Y, point.Radius * sn},
                           {point.NormalRadius * c, point.NormalY, point.NormalRadius * sn},
                           {static_cast<float>(s) / static_cast<float>(segments),
                            static_cast<float>(p) / static_cast<float>(profile.size() - 1)});
        }
    }
    builder.Grid(first, static_cast<int>(profile.size()), segments + 1);
}

void Disk(Builder& builder, float radius, float y, float normalY, int segments) {
    // The disk has vertices of its own even where it meets a side wall, since its normals point
    // along y; sharing them would blur the hard rim.
    std::uint32_t centre = builder.Vertex({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    std::uint32_t first = builder.Count();
    for (int s = 0; s <= segments; ++s) {
        float angle = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        builder.Vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, {0, normalY, 0},
                       {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int s = 0; s < segments; ++s)
        builder.Triangle(centre, first + s, first + s + 1);
}

// Quarter-circle profile from the equator to a pole (dir +1 up, -1 down), around a centre height.
void HemisphereProfile(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings, int dir) {
    for (int r = 0; r <= rings; ++r) {
        // For dir -1 the steps run backwards, from the pole to the equator, so a lower half
        // followed by an upper one reads from bottom to top without a jump.
        float t = static_cast<float>(dir > 0 ? r : rings - r) / static_cast<float>(rings);
        float angle = t * Mathf::PI * 0.5f;
        float nr = std::cos(angle), ny = std::sin(angle) * static_cast<float>(dir);
        profile.push_back({radius * nr, centreY + radius * ny, nr, ny});
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshLibrary::Box(Vector3 size, Color color) {
    Builder builder(color);
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (const Vector3& n : normals) {
        // Two axes across the face.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3::Right() : Vector3::Up();
        // u must not be parallel to n, or this product would be zero; hence the y faces take x for
        // u and the others take y.
        Vector3 v = Vector3::Cross(n, u);
        Vector3 centre = Vector3::Scale(n, h);
        auto corner = [&](float a, float b) {
            return builder.Vertex(centre + Vector3::Scale(u * a + v * b, h), n,
                                  {(a + 1) * 0.5f, (b + 1) * 0.5f});
        };
        builder.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::Sphere(float radius, int segments, int rings, Color color) {
    Builder builder(color);
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        // From the south pole at -90 degrees to the north pole at +90. The rings there shrink to a
        // point, and Triangle drops the empty halves of their quads.
        float angle = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        float nr = std::cos(angle), ny = std::sin(angle);
        profile.push_back({radius * nr, radius * ny, nr, ny});
    }
    Lathe(builder, profile, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::Capsule(float radius, float height, int segments, Color color) {
    Builder builder(color);
    // The height includes both caps, so the hemispheres are centred at ±half: by default 2 * 0.5 -
    // 0.5 = 0.5, with the top at 1. A height below twice the radius gives a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    int rings = std::max(2, segments / 4);
    HemisphereProfile(profile, radius, -half, rings, -1);
    HemisphereProfile(profile, radius, half, rings, 1);
    Lathe(builder, profile, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::Cylinder(float radius, float height, int segments, Color color) {
    Builder builder(color);
    float h = height * 0.5f;
    Lathe(builder, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    Disk(builder, radius, h, 1, segments);
    Disk(builder, radius, -h, -1, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::Cone(float radius, float height, int segments, Color color) {
    Builder builder(color);
    float h = height * 0.5f;
    float slant = std::sqrt(radius * radius + height * height);
    // In the profile the side runs along (-radius, height), and (height, radius) is perpendicular
    // to it. With radius 0.5 and height 1, slant is about 1.118 and the normal about (0.894,
    // 0.447). Radius and height must not both be zero.
    float nr = height / slant, ny = radius / slant;
    // The apex is a ring of zero radius so each side keeps its own normal.
    Lathe(builder, {{radius, -h, nr, ny}, {0, h, nr, ny}}, segments);
    Disk(builder, radius, -h, -1, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::Plane(float width, float depth, int divisions, Color color) {
    Builder builder(color);
    int n = std::max(1, divisions);
    std::uint32_t first = builder.Count();
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(n),
                  v = static_cast<float>(z) / static_cast<float>(n);
            builder.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::Up(), {u, v});
        }
    builder.Grid(first, n + 1, n + 1);
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::Quad(float width, float height, Color color) {
    Builder builder(color);
    float w = width * 0.5f, h = height * 0.5f;
    builder.Quad(builder.Vertex({-w, -h, 0}, Vector3::Back(), {0, 0}),
                 builder.Vertex({-w, h, 0}, Vector3::Back(), {0, 1}),
                 builder.Vertex({w, h, 0}, Vector3::Back(), {1, 1}),
                 builder.Vertex({w, -h, 0}, Vector3::Back(), {1, 0}));
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::Torus(float majorRadius, float minorRadius, int segments, int sides,
                                         Color color) {
    Builder builder(color);
    std::vector<ProfilePoint> profile;
    // The profile is a full circle whose last point repeats the first, so the tube closes while v
    // runs on to 1.
    for (int s = 0; s <= sides; ++s) {
        float angle = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(sides);
        float nr = std::cos(angle), ny = std::sin(angle);
        profile.push_back({majorRadius + minorRadius * nr, minorRadius * ny, nr, ny});
    }
    Lathe(builder, profile, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::RoundedBox(Vector3 size, float radius, int divisions, Color color) {
    Builder builder(color);
    Vector3 h = size * 0.5f;
    // A larger radius would make inner negative, and std::clamp needs its lower limit not to
    // exceed the upper.
    float r = std::min({radius, h.x, h.y, h.z});
    Vector3 inner = h - Vector3::One() * r;
    // An odd number of steps, so no sample falls on the middle of a face: 4 divisions give 9 steps
    // and 10 × 10 vertices per face.
    int n = std::max(1, divisions) * 2 + 1;
    const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (const Vector3& faceNormal : normals) {
        Vector3 u = std::abs(faceNormal.y) > 0.5f ? Vector3::Right() : Vector3::Up();
        Vector3 v = Vector3::Cross(faceNormal, u);
        std::uint32_t first = builder.Count();
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                float a = -1 + 2 * static_cast<float>(i) / static_cast<float>(n);
                float b = -1 + 2 * static_cast<float>(j) / static_cast<float>(n);
                // A point of the box's surface, pulled onto the rounded shell around the inner box.
                Vector3 p = Vector3::Scale(faceNormal + u * a + v * b, h);
                Vector3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                             std::clamp(p.z, -inner.z, inner.z)};
                // Along the face normal p stands r outside the inner box, so the difference has a
                // direction while r is above zero. By default the corner p = (0.5, 0.5, 0.5) has
                // core (0.4, 0.4, 0.4) and lands near 0.458 on each axis. Faces that meet at an
                // edge get matching positions and normals there, so no crease shows.
                Vector3 normal = (p - core).Normalized();
                builder.Vertex(core + normal * r, normal, {(a + 1) * 0.5f, (b + 1) * 0.5f});
            }
        builder.Grid(first, n + 1, n + 1);
    }
    return builder.Finish();
}

std::shared_ptr<Mesh> MeshLibrary::Heart(float depth, int segments, int rings, Color color) {
    // The classic heart curve, scaled to 1 wide and centred; each ring shrinks it towards the centre
    // as it bulges out of the x-y plane, front (-z) and back, like a stuffed cushion.
    std::vector<Vector2> outline;
    for (int s = 0; s < segments; ++s) {
        float t = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        // pow accepts negative sines because the exponent is a whole number, and keeps their sign,
        // so x spans -16 to 16.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // y runs from -17 at the tip to nearly 12, so adding 2.5 centres it: the tip comes to
        // -14.5 / 32, about -0.45.
        outline.push_back({x / 32, (y + 2.5f) / 32});
    }
    Builder builder(color);
    int n = static_cast<int>(outline.size());
    // An odd count puts one layer at phi = 0, where the outline has its full size; 6 rings give 13
    // layers.
    int layers = 2 * std::max(1, rings) + 1;
    std::uint32_t first = builder.Count();
    for (int l = 0; l < layers; ++l) {
        float phi = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(l) / static_cast<float>(layers - 1);
        float c = std::cos(phi), sn = std::sin(phi);
        for (int s = 0; s <= n; ++s) {
            const Vector2& p = outline[s % n];
            // The neighbours on both sides give the curve's direction; adding n keeps the index
            // from going negative at s = 0. The perpendicular may point either way, so it is then
            // turned away from the centre.
            Vector2 tangent = outline[(s + 1) % n] - outline[(s + n - 1) % n];
            Vector2 outward = Vector2(-tangent.y, tangent.x).Normalized();
            if (Vector2::Dot(outward, p) < 0) outward = outward * -1.0f;
            builder.Vertex({p.x * c, p.y * c, -depth * 0.5f * sn}, {outward.x * c, outward.y * c, -sn},
                           {static_cast<float>(s) / static_cast<float>(n),
                            static_cast<float>(l) / static_cast<float>(layers - 1)});
        }
    }
    builder.Grid(first, layers, n + 1);
    return builder.Finish();
}

std::shared_ptr<const Mesh> MeshLibrary::Named(std::string_view name) {
    // std::less<> lets find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    std::shared_ptr<Mesh> mesh;
    if (name == "Box")
        mesh = Box();
    else if (name == "Sphere")
        mesh = Sphere();
    else if (name == "Capsule")
        mesh = Capsule();
    else if (name == "Cylinder")
        mesh = Cylinder();
    else if (name == "Cone")
        mesh = Cone();
    else if (name == "Plane")
        mesh = Plane();
    else if (name == "Quad")
        mesh = Quad();
    else if (name == "Torus")
        mesh = Torus();
    else if (name == "RoundedBox")
        mesh = RoundedBox();
    else if (name == "Heart")
        mesh = Heart();
    // Coarser versions of the round shapes, for small parts and crowds.
    else if (name == "SphereLow")
        mesh = Sphere(0.5f, 12, 8);
    else if (name == "CapsuleLow")
        mesh = Capsule(0.5f, 2, 12);
    else if (name == "CylinderLow")
        mesh = Cylinder(0.5f, 2, 12);
    else if (name == "ConeLow")
        mesh = Cone(0.5f, 1, 12);
    else if (name == "TorusLow")
        mesh = Torus(0.4f, 0.1f, 16, 8);
    else if (name == "HeartLow")
        mesh = Heart(0.4f, 24, 3);
    else
        return nullptr;
    // Coarser is set here while the mesh is still writable through this pointer. The call goes one
    // level deep, since no Low name is in this list, and caches the coarser mesh under its own
    // name. The Low sizes above repeat the default sizes, so a changed default must be changed
    // there too.
    if (name == "Sphere" || name == "Capsule" || name == "Cylinder" || name == "Cone" || name == "Torus" ||
        name == "Heart")
        mesh->Coarser = Named(std::string(name) + "Low");
    cache.emplace(std::string(name), mesh);
    return mesh;
}

}  // namespace platform
