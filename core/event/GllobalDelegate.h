#pragma once
// The callback types of the event bus: GllobalDelegate<> takes no arguments, GllobalDelegate<T1..T4>
// takes the event's arguments in order. The bus registers and sends up to four arguments.
#include <functional>

template <class... Args>
using GllobalDelegate = std::function<void(Args...)>;
