#pragma once
// The id a tween is tagged with to be found again (Tweens::Kill, Tweens::IsTweening): a string or an
// integer. A default id matches nothing.
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

class TweenId {
public:
    TweenId() = default;
    TweenId(int id) : value_(static_cast<std::int64_t>(id)) {}  // NOLINT: ids are written as literals
    TweenId(std::int64_t id) : value_(id) {}                    // NOLINT
    TweenId(const char* id) : value_(std::string(id)) {}        // NOLINT
    TweenId(std::string id) : value_(std::move(id)) {}          // NOLINT

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
    friend bool operator==(const TweenId& a, const TweenId& b) { return a.IsSet() && a.value_ == b.value_; }

private:
    std::variant<std::monostate, std::int64_t, std::string> value_;
};

}  // namespace platform
