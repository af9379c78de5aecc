#pragma once
// A flying reward gear (see FlyBaseController).
#include "gears/FlyBaseController.h"

class BalloonController : public FlyBaseController {};
