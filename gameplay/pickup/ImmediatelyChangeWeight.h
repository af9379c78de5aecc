#pragma once
// The food kind the levels place; all its behaviour is the character's.
#include "gameplay/pickup/FoodBaseController.h"

class ImmediatelyChangeWeight : public FoodBaseController {
public:

};
