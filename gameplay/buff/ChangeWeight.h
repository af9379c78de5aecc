#pragma once
// A love (or body weight) change applied in steps: a love buff rides the car, a hate buff the bike; on
// special levels the couple skips rope or eats popcorn. Gain when the change number is above 0, loss
// otherwise (0 counts as a loss).
#include "gameplay/buff/BuffBase.h"

class ChangeWeight : public BuffBase {
public:
    ChangeWeight(CharacterBaseController& owner, float duration, float interval, float changeNumber);

    /// The owner's love index when the buff (re)started.
    int StartLoveIndex = 0;

    void OnStart() override;
    void OnEnd(bool isChangeLevel = false) override;

protected:
    void OnTick() override;

private:
    bool IsGain() const { return BuffType == ::BuffType::GainWeight; }
};
