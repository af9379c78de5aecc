#pragma once
// Scene-wide lighting and fog, changeable at any time (the heaven and hell levels recolour the fog).
// Linear fog: surfaces nearer than FogStartDistance keep their colour, those beyond FogEndDistance take
// the fog colour, distances measured along the camera's view direction. Every scene load starts from the
// defaults, then takes the scene file's own settings, so one level's fog never carries into the next.
#include "platform/io/Json.h"
#include "platform/math/Color.h"

#include <string>

namespace platform {

class RenderSettings {
public:
    static bool Fog;
    static Color FogColor;
    static float FogStartDistance;
    static float FogEndDistance;
    static Color AmbientLight;

    /// Back to the defaults: no fog, grey fog colour, 0..300, ambient 0.4 grey.
    static void Reset();
    /// Takes the members a scene file names ("Fog", "FogColor", "FogStartDistance", "FogEndDistance",
    /// "AmbientLight"); a bad or unknown member gets an error line naming file and is skipped.
    static void Apply(const Json& settings, const std::string& file);
};

}  // namespace platform
