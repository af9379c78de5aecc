#pragma once
// A body-cloth pickup of special levels: shows exactly the listed cloth nodes of the body; the number only
// decides the vibration.
#include "gears/ItemBaseController.h"

#include <vector>

class RewardClothController : public ItemBaseController {
public:
    std::vector<int> ClothIndexs;
    float ChangeWeightNumber = 0;
};
