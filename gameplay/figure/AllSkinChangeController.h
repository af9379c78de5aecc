#pragma once
// The preview couple of the skin reward pop-up: dresses the boy or girl slot of a cloth id.
#include "gameplay/figure/ClothSlots.h"
#include "platform/scene/Component.h"

class AllSkinChangeController : public platform::Component {
public:
    ClothSlots::NodeList BoyClothNodeList;
    ClothSlots::NodeList GirlClothNodeList;

    void ChangeCloth(int id);
    void Awake() override;
};
