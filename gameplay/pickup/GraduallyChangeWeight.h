#pragma once
// A love or hate buff pickup (gain above 0, else loss). The love pickup named "SpecialCar" leaves the
// track when the player switches to heaven or hell.
#include "gameplay/pickup/BuffBaseController.h"

class GraduallyChangeWeight : public BuffBaseController {
public:
    float ChangeWeightNumber = 0;
    float GetChangeWeightNumber() const override { return ChangeWeightNumber; }

    void Awake() override;
    void OnDestroy() override;
};
