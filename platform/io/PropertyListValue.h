#pragma once
// One value of a property list: a string, integer, real, boolean, date, data, array or dictionary.
// Dictionaries keep their keys in document order.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct PropertyListEntry;

struct PropertyListValue {
    using Array = std::vector<PropertyListValue>;
    // Entries of a named struct, not std::pair: a pair of a still incomplete type is refused by
    // libstdc++ under clang.
    using Dictionary = std::vector<PropertyListEntry>;
    using Date = std::chrono::sys_seconds;  // UTC
    using Data = std::vector<std::uint8_t>;

    std::variant<std::string, std::int64_t, double, bool, Date, Data, Array, Dictionary> Value;

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(Value);
    }
    /// The alternative T, or nullptr when the value holds another kind.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&Value);
    }
    /// The value stored under key when this is a dictionary, else nullptr (the first of repeated keys).
    const PropertyListValue* Find(const std::string& key) const;
};

struct PropertyListEntry {
    std::string first;  // the key; named as a pair's members, which callers already use
    PropertyListValue second;
};

inline const PropertyListValue* PropertyListValue::Find(const std::string& key) const {
    if (const Dictionary* entries = As<Dictionary>()) {
        for (const auto& [name, value] : *entries) {
            if (name == key) return &value;
        }
    }
    return nullptr;
}

}  // namespace platform
