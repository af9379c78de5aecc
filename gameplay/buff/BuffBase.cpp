#include "gameplay/buff/BuffBase.h"

#include "platform/time/Time.h"

BuffBase::BuffBase(CharacterBaseController& owner, float duration, float interval, float changeNumber)
    : Owner(&owner), OriginDuration(duration), Interval(interval), ChangeNumber(changeNumber),
      CurrentDuration(duration) {}

void BuffBase::OnStart() { IsLoop = CurrentDuration < 0; }

void BuffBase::OnUpdate() {
    const float dt = platform::Time::DeltaTime();
    CurrentTime += dt;
    if (!IsLoop) {
        CurrentDuration -= dt;
        if (CurrentDuration <= 0) {
            // The frame that runs out never ticks.
            CanRemove = true;
            return;
        }
    }
    if (CurrentTime >= Interval) {
        CurrentTime = 0;  // the remainder is dropped on purpose: ticks never catch up
        OnTick();
    }
}

void BuffBase::OnReset() {
    CurrentDuration = OriginDuration;
    OnStart();
}
