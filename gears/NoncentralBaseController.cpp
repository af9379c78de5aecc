/*
 * Swaps Player and Npc in place; Neutrality matches neither branch and stays.
 */
#include "gears/NoncentralBaseController.h"

void NoncentralBaseController::ToggleStand() {
    if (Stand == MarkStand::Player)
        Stand = MarkStand::Npc;
    else if (Stand == MarkStand::Npc)
        Stand = MarkStand::Player;
}
