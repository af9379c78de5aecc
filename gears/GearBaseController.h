#pragma once
// A gear with a setting that helps or hurts (State) and the "Green"/"Red" marks that show which. The
// toggling gears share one hit: the "hit" sound, the toggle, the new setting applied, the hit effect.
#include "core/define/MarkState.h"
#include "gears/BaseController.h"

class GearBaseController : public BaseController {
public:
    MarkState State = MarkState::Harmful;
    /// Items the gear creates spin on display.
    bool ItemNeedRotation = false;
    /// The NPC never aims at it.
    bool NpcIgnore = false;
    /// The NPC always aims at it when in reach.
    bool ForceHit = false;
    platform::Handle<platform::Node> GreenNode;
    platform::Handle<platform::Node> RedNode;

protected:
    /// "Green" and "Red" under the gear's own node.
    void FindMarks();
    /// Shows exactly one of the marks.
    void ShowMarks(bool green);

    /// The common hit of the toggling gears. Most play the sound first; soundAfterApply plays it once the
    /// new setting shows.
    void ToggleHit(bool soundAfterApply = false);
    /// Flips State between Beneficial and Harmful; kinds that move between the sides flip Stand instead.
    virtual void Toggle();
    /// Shows the current setting: marks, target pose or visible items.
    virtual void Apply() {}
};
