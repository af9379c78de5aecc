#pragma once
// The shop's picture of what a preview model wears: the icon of the cloth or pet last previewed or worn
// on the model it follows, shown while that model is. The models themselves change their 3D clothes by
// the same events; the icon keeps the choice readable at a glance.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
}

class PreviewIcon : public platform::Component {
public:
    enum class PreviewKind { Boy, Girl, Pet };

    PreviewKind Kind = PreviewKind::Girl;
    /// The preview model this icon goes with.
    platform::Handle<platform::Node> Model;
    platform::Handle<platform::Image> Icon;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Show(int id);

private:
    void ShowWorn();
};
