/*
 * Turns a JSON material file into a Material and maps shader names to lit and transparent flags.
 * RegisterLoader hands ReadMaterial to Resources for ".mat" files, after the sprite loader that
 * their textures need. A file that cannot be read or parsed gives null, while a bad member is
 * logged and the rest of the material is kept.
 */
#include "platform/render/Material.h"

#include "platform/io/FileBytes.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/res/FieldCodec.h"
#include "platform/res/Resources.h"

namespace platform {

std::optional<Shader> Shader::Find(std::string_view name) {
    if (name == "Standard") return Shader{true, false};
    if (name == "Unlit") return Shader{false, false};
    if (name == "Transparent") return Shader{true, true};
    if (name == "Unlit/Transparent") return Shader{false, true};
    return std::nullopt;
}
namespace {

std::shared_ptr<Material> ReadMaterial(const std::filesystem::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes = FileBytes::ReadAll(file);
    std::string error;
    std::optional<Json> json =
        bytes ? JsonParser::Parse(
                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error)
              : std::nullopt;
    // A root that parses but is not an object, such as an array, is rejected here too.
    if (!json || !json->is_object()) {
        Log::Error("Material {}: {}", file.string(), bytes ? "malformed JSON " + error : "cannot be read");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : json->items()) {
        bool ok = true;
        if (key == "color") {
            ok = fieldcodec::ReadColor(value, material->Color);
        } else if (key == "texture") {
            // The assignment is also the test: a texture that fails to load leaves MainTexture
            // null and the member is logged as skipped.
            ok = value.is_string() &&
                 (material->MainTexture = Resources::Load<Texture>(value.get<std::string>()));
        } else if (key == "lit") {
            // The comma expression yields true whatever was stored, so "lit": false is accepted
            // and not reported as an error.
            ok = value.is_boolean() && ((material->Lit = value.get<bool>()), true);
        } else if (key == "transparent") {
            // Bad entries are logged by name and ok stays true, so the good floats are kept. A
            // "floats" value that is not an object falls through to the last branch.
            ok = value.is_boolean() && ((material->Transparent = value.get<bool>()), true);
        } else if (key == "floats" && value.is_object()) {
            for (const auto& [name, number] : value.items())
                if (number.is_number())
                    material->SetFloat(name, number.get<float>());
                else
                    Log::Error("Material {}: float '{}' is not a number", file.string(), name);
        } else {
            ok = false;
        }
        if (!ok)
            Log::Error("Material {}: member '{}' skipped (unknown or of the wrong kind)", file.string(), key);
    }
    return material;
}

}  // namespace

float Material::GetFloat(const std::string& name) const {
    auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

void Material::RegisterLoader() {
    // The static initialiser runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        Sprite::RegisterLoader();  // textures named by material files
        Resources::RegisterLoader<Material>({".mat"}, ReadMaterial);
        return true;
    }();
    (void)registered;
}

}  // namespace platform
