#pragma once
// The endless love refill of a heaven/hell level. It never sets its type, so it counts as a love buff:
// index changes show no emoji and start no walk while it runs.
#include "gameplay/buff/BuffBase.h"

class LoveGrow : public BuffBase {
public:
    LoveGrow(CharacterBaseController& owner, float duration, float interval, float changeNumber);

protected:
    void OnTick() override;
};
