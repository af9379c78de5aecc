#pragma once
// Registers a window's script with the resource registry under its window name, with the field every
// window template may set.
#include "platform/res/ComponentRegistrar.h"

#include <string>

template <class View>
void RegisterWindow() {
    platform::ComponentRegistrar<View>(std::string(View::ViewName),
                                       [](auto& type) { type.Field("IsForever", &View::IsForever); });
}
