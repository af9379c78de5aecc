#pragma once
// Automatic throwing: the owner throws once per tick (the player toward its aim marker, the NPC near its
// "RandomDir" point).
#include "gameplay/buff/BuffBase.h"

class ShootBuff : public BuffBase {
public:
    ShootBuff(CharacterBaseController& owner, float duration, float interval);

    void OnStart() override;
    void OnEnd(bool isChangeLevel = false) override;

protected:
    void OnTick() override;
};
