#pragma once
// A timed effect running on one character, driven by its owner every frame: a tick every Interval
// seconds (none in the frame the duration runs out), CanRemove once the duration is over.
// A negative duration never ends by itself.
#include "core/define/BuffType.h"

class CharacterBaseController;

class BuffBase {
public:
    BuffBase(CharacterBaseController& owner, float duration, float interval, float changeNumber);
    virtual ~BuffBase() = default;

    CharacterBaseController* Owner;
    float OriginDuration;
    float Interval;
    float ChangeNumber;
    float CurrentTime = 0;
    float CurrentDuration;
    ::BuffType BuffType = ::BuffType::GainWeight;
    bool IsLoop = false;
    bool CanRemove = false;

    ::BuffType GetBuffType() const { return BuffType; }

    virtual void OnStart();
    /// The common timing; calls OnTick when a tick is due.
    virtual void OnUpdate();
    /// isChangeLevel: ended by the heaven/hell switch rather than by running out or a clear.
    virtual void OnEnd(bool isChangeLevel = false) { (void)isChangeLevel; }
    /// Restarts the duration and replays the start.
    virtual void OnReset();

protected:
    virtual void OnTick() {}
};
