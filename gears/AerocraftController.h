#pragma once
// A flying reward gear (see FlyBaseController).
#include "gears/FlyBaseController.h"

class AerocraftController : public FlyBaseController {};
