#pragma once
// A coin: adds CoinNumber to the level's coins, whoever picks it up.
#include "gears/ItemBaseController.h"

class CoinController : public ItemBaseController {
public:
    int CoinNumber = 10;
};
