#pragma once
// A directional light shining along its node's +z. The scene is lit by the first enabled one (one light
// keeps the software rasterizer fast); with none, surfaces get the ambient light only.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class Light : public Component {
public:
    platform::Color Color = platform::Color::White();
    float Intensity = 1;

    /// The light that shines on the scene, or null.
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
