#pragma once
// The type an event argument travels as: its plain value type, with every kind of text as std::string,
// so that a send with a string literal reaches a listener of std::string.
#include <string>
#include <string_view>
#include <type_traits>

template <class T>
struct EventArgOf {
    using Type = T;
};
template <>
struct EventArgOf<const char*> {
    using Type = std::string;
};
template <>
struct EventArgOf<char*> {
    using Type = std::string;
};
template <>
struct EventArgOf<std::string_view> {
    using Type = std::string;
};

template <class T>
using EventArg = typename EventArgOf<std::decay_t<T>>::Type;

/// The value as its event type: the value itself when it already is one, else a converted copy.
template <class T>
decltype(auto) AsEventArg(const T& value) {
    if constexpr (std::is_same_v<EventArg<T>, T>)
        return (value);
    else
        return EventArg<T>(value);
}
