#pragma once
// The arguments a window or list item receives: a list of boxed values it interprets itself.
#include <any>
#include <vector>

using WindowArgs = std::vector<std::any>;
