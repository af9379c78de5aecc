#pragma once
// The base of the flying reward gears. They take no part in play: each removes its whole gear as soon as
// it is created, so a level that carries one shows no trace of it.
#include "gears/BaseController.h"

class FlyBaseController : public BaseController {
public:
    void Awake() override;
};
