#pragma once
// A buff pickup: describes the buff the couple starts when it walks through it (tag "Buff").
#include "core/define/BuffType.h"
#include "gears/ItemBaseController.h"

#include <vector>

class BuffBaseController : public ItemBaseController {
public:
    float Duration = 0;
    float Interval = 0;
    /// A running buff of one of these types keeps this one from starting.
    std::vector<::BuffType> RejectBuffTypeList;
    ::BuffType BuffType = ::BuffType::GainWeight;
    /// The amount per tick of a weight buff (GraduallyChangeWeight); 0 for the others.
    virtual float GetChangeWeightNumber() const { return 0; }
};
