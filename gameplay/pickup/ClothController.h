#pragma once
// A suit pickup: the couple that walks through it wears the suit and its love changes by ChangeWeightNumber.
#include "gears/ItemBaseController.h"

class ClothController : public ItemBaseController {
public:
    int SuitId = 0;
    float ChangeWeightNumber = 0;
};
