#pragma once
// One preview figure of the shop (boy or girl), dressed when a skin is previewed.
#include "core/define/GenderType.h"
#include "gameplay/figure/ClothSlots.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class ChangeSkinController : public platform::Component {
public:
    GenderType CurrentGenderType = GenderType::Boy;
    int CurrentSkinIndex = -1;
    ClothSlots::NodeList SkinNodes;
    platform::Handle<platform::Animator> Ani;

    void ChangeSkin(int index) { OnChange(index); }
    void OnChange(int index);

    void Awake() override;
    void OnDestroy() override;
};
