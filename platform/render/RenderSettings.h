#pragma once
// Scene-wide lighting and fog, changeable at any time (the heaven and hell levels recolour the fog).
// Linear fog: surfaces nearer than FogStartDistance keep their colour, those beyond FogEndDistance take
// the fog colour, distances measured along the camera's view direction.
#include "platform/math/Color.h"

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
};

}  // namespace platform
