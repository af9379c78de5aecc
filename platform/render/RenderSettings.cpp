#include "platform/render/RenderSettings.h"

namespace platform {

bool RenderSettings::Fog = false;
Color RenderSettings::FogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::FogStartDistance = 0;
float RenderSettings::FogEndDistance = 300;
Color RenderSettings::AmbientLight{0.4f, 0.4f, 0.4f, 1};

void RenderSettings::Reset() {
    Fog = false;
    FogColor = Color{0.5f, 0.5f, 0.5f, 1};
    FogStartDistance = 0;
    FogEndDistance = 300;
    AmbientLight = Color{0.4f, 0.4f, 0.4f, 1};
}

}  // namespace platform
