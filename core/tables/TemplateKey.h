#pragma once
// The text keys of the configuration tables: parts joined with ":", integers in plain decimal, so a
// lookup by 7 and by "7" names the same row.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

/// A value that may be one part of a table key: an integer (not a bool) or a text.
template <class T>
concept TemplateKeyPart = (std::integral<std::remove_cvref_t<T>> &&
                           !std::same_as<std::remove_cvref_t<T>, bool>) ||
                          std::convertible_to<const T&, std::string_view>;

class TemplateKey {
public:
    template <TemplateKeyPart T>
    static void Append(std::string& outKey, const T& part) {
        if constexpr (std::convertible_to<const T&, std::string_view>) {
            outKey.append(std::string_view(part));
        } else {
            char digits[24];
            auto [end, error] = std::to_chars(digits, digits + sizeof digits, part);
            outKey.append(digits, end);
        }
    }

    /// The parts joined with ":" between them ("Common:bg").
    template <TemplateKeyPart... Parts>
    static std::string Join(const Parts&... parts) {
        std::string key;
        bool first = true;
        ((first ? void() : key.push_back(':'), Append(key, parts), first = false), ...);
        return key;
    }

    /// Every part followed by ":" ("7:"); no parts give "".
    template <TemplateKeyPart... Parts>
    static std::string Prefix(const Parts&... parts) {
        std::string prefix;
        ((Append(prefix, parts), prefix.push_back(':')), ...);
        return prefix;
    }

    /// Whether key + ":" starts with prefix: the row of exactly those parts or one that continues with
    /// more parts after them, never a longer number ("70" for "7:").
    static bool MatchesPrefix(std::string_view key, std::string_view prefix) {
        if (prefix.empty()) return true;
        return key.starts_with(prefix) || key == prefix.substr(0, prefix.size() - 1);
    }
};
