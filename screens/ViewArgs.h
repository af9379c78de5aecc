#pragma once
// Reading a window's or item's boxed arguments: a missing argument or one of another type gives the
// fallback and a log line naming the owner, never an exception out of Init.
#include "core/ui/WindowArgs.h"
#include "platform/log/Log.h"

#include <any>
#include <cstddef>
#include <string_view>

class ViewArgs {
public:
    ViewArgs() = delete;

    template <class T>
    static T Get(const WindowArgs& args, std::size_t index, T fallback, std::string_view owner) {
        if (index < args.size())
            if (const T* value = std::any_cast<T>(&args[index])) return *value;
        platform::Log::Error("{}: argument {} is missing or of another type", owner, index);
        return fallback;
    }
};
