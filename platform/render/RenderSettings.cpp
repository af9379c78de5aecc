/*
 * Holds the scene's fog and ambient light as static values that the renderer copies into its frame
 * each time it draws, so a change shows in the next frame drawn. Apply only overwrites the members
 * it is given, so Reset has to come first for a scene to start from the defaults.
 */
#include "platform/render/RenderSettings.h"

#include "platform/log/Log.h"
#include "platform/res/FieldCodec.h"

namespace platform {

bool RenderSettings::Fog = false;
Color RenderSettings::FogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::FogStartDistance = 0;
float RenderSettings::FogEndDistance = 300;
Color RenderSettings::AmbientLight{0.4f, 0.4f, 0.4f, 1};

// Repeats the initial values above; change both together.
void RenderSettings::Reset() {
    Fog = false;
    FogColor = Color{0.5f, 0.5f, 0.5f, 1};
    FogStartDistance = 0;
    FogEndDistance = 300;
    AmbientLight = Color{0.4f, 0.4f, 0.4f, 1};
}

void RenderSettings::Apply(const Json& settings, const std::string& file) {
    if (!settings.is_object()) {
        Log::Error("{}: 'renderSettings' must be an object", file);
        return;
    }
    // Flags, numbers and colours refer to no other object, so an empty table serves.
    ReferenceTable none;
    for (const auto& [name, value] : settings.items()) {
        std::string error;
        bool read = name == "Fog"        ? FieldCodec<bool>::Read(value, Fog, none, error)
                    : name == "FogColor" ? FieldCodec<Color>::Read(value, FogColor, none, error)
                    : name == "FogStartDistance"
                        ? FieldCodec<float>::Read(value, FogStartDistance, none, error)
                    : name == "FogEndDistance" ? FieldCodec<float>::Read(value, FogEndDistance, none, error)
                    : name == "AmbientLight"   ? FieldCodec<Color>::Read(value, AmbientLight, none, error)
                                               : (error = "unknown member", false);
        // A failed member does not end the loop; the ones after it are still applied.
        if (!read) Log::Error("{}: renderSettings.{}: {}", file, name, error);
    }
}

}  // namespace platform
