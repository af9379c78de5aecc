#pragma once
// The rows of one configuration table by key, remembering the order in which they were added. Rows are
// never removed and keep their addresses, so callers may hold on to them.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

template <class Row>
class TemplateRegistry {
public:
    /// Adds row under its key; a key already present keeps its first row.
    void Add(Row row) {
        if (index_.contains(row.key)) return;
        const Row& stored = rows_.emplace_back(std::move(row));
        index_.emplace(stored.key, &stored);
    }

    /// The row with exactly this key, or null.
    const Row* Find(std::string_view key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : found->second;
    }

    int Count() const { return static_cast<int>(rows_.size()); }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

    /// Rows in the order they were added.
    auto begin() const { return rows_.cbegin(); }
    auto end() const { return rows_.cend(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::deque<Row> rows_;
    std::unordered_map<std::string_view, const Row*, KeyHash, std::equal_to<>> index_;
};
