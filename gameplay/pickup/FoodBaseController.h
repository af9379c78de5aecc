#pragma once
// One-shot food: changes the love (or body weight) of the couple that eats it by ChangeWeightNumber.
#include "gears/ItemBaseController.h"

class FoodBaseController : public ItemBaseController {
public:
    float ChangeWeightNumber = 0;
};
