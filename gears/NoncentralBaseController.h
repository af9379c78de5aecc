#pragma once
// A gear that stands on one side of the track, or in the middle.
#include "core/define/MarkStand.h"
#include "gears/GearBaseController.h"

class NoncentralBaseController : public GearBaseController {
public:
    MarkStand Stand = MarkStand::Player;

protected:
    /// Flips Stand between Player and Npc; the middle stays.
    void ToggleStand();
};
