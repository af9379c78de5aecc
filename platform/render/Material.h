#pragma once
// How a surface is shaded: a colour, an optional texture, lit or unlit, opaque or blended, and named float
// properties the shader reads by name (a uniform of the same name; "_CutY" cuts the surface off above that
// fraction of the mesh's height, 0 none shown, 1 all). Material files are JSON under the resource folder
// ("Materials/Heart" is Materials/Heart.mat):
//   {"color": [1, 0.2, 0.3], "texture": "Textures/Track", "lit": true, "transparent": false,
//    "floats": {"_CutY": 1}}
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// How a material is drawn, found by name as the engine's shaders are: "Standard" (lit), "Unlit",
/// "Transparent" (lit, blended) and "Unlit/Transparent".
struct Shader {
    bool Lit = true;
    bool Transparent = false;

    /// Nothing for a name that is not one of ours.
    static std::optional<Shader> Find(std::string_view name);
};

class Material {
public:
    platform::Color Color = platform::Color::White();
    std::shared_ptr<Texture> MainTexture;
    bool Lit = true;
    /// Drawn after opaque surfaces, back to front, blended by alpha, without writing depth.
    bool Transparent = false;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    /// 0 when the property was never set.
    float GetFloat(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return floats_.count(name) != 0; }
    const std::map<std::string, float>& Floats() const { return floats_; }

    void SetShader(const Shader& shader) {
        Lit = shader.Lit;
        Transparent = shader.Transparent;
    }

    /// Registers the ".mat" loader (done by the renderer at start).
    static void RegisterLoader();

private:
    std::map<std::string, float> floats_;
};

}  // namespace platform
