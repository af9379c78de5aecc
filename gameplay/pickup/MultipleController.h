#pragma once
// Marks a coin multiplier zone of the extension run (tag "Multiple"); the couple consumes it.
#include "platform/scene/Component.h"

class MultipleController : public platform::Component {};
