#pragma once
// What the driver's `state` tells of a running level, for bots and testers: both couples' weight and love
// index, the player's z and the finish z, the bags in flight, the running buffs by type and the guide's
// step.
#include "platform/io/Json.h"

class PlayStateReport {
public:
    PlayStateReport() = delete;

    /// Adds the report to the driver's state providers. Repeated calls do nothing.
    static void Install();
    static void Fill(platform::OrderedJson& state);
};
