#pragma once
// A pet pickup: the couple that walks through it gets the pet.
#include "gears/ItemBaseController.h"

class PetController : public ItemBaseController {
public:
    int PetId = -1;
};
