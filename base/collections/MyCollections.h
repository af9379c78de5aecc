#pragma once
// Algorithms over arrays, lists, sequences and maps: random and weighted picks, exclusive sampling,
// shuffling, circular indexing, extremes by key, searches. Misuse is logged as an error and answered with
// a neutral value (nothing, -1, the unchanged array); only ExclusiveSample throws.
//
// Picks return a pointer into the source (nullptr for nothing), so they take the source by lvalue.
#include "platform/log/Log.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace MOSSA {

class MyCollections {
public:
    template <class R>
    using ElementPointer = std::add_pointer_t<std::ranges::range_reference_t<R>>;

    /// An element at a uniformly random index; nullptr when the source is empty.
    template <std::ranges::forward_range R>
    static ElementPointer<R> GetRandom(R& source) {
        const int count = static_cast<int>(std::ranges::distance(source));
        if (count == 0) return nullptr;
        return &*std::ranges::next(std::ranges::begin(source), RandomRange(0, count));
    }

    /// Index chosen with probability proportional to its weight (weights <= 0 count as 0, so such
    /// elements are never chosen); -1 when no weight is positive.
    template <std::ranges::forward_range R, class Selector>
    static int GetWeightedRandomIndex(const R& source, Selector weightSelector) {
        std::vector<double> weights;
        double total = 0;
        for (const auto& element : source) {
            const double weight = static_cast<double>(std::invoke(weightSelector, element));
            weights.push_back(weight > 0 ? weight : 0.0);
            total += weights.back();
        }
        const double roll = SystemRandomValue() * total;
        double sum = 0;
        for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
            sum += weights[i];
            if (sum > roll) return i;
        }
        return -1;
    }

    /// The element at GetWeightedRandomIndex; nullptr when that is -1.
    template <std::ranges::forward_range R, class Selector>
    static ElementPointer<R> GetWeightedRandom(R& source, Selector weightSelector) {
        const int index = GetWeightedRandomIndex(source, weightSelector);
        if (index < 0) return nullptr;
        return &*std::ranges::next(std::ranges::begin(source), index);
    }

    /// sampleNumber distinct elements in source order, every subset of that size equally likely.
    /// Throws std::out_of_range when the source holds fewer.
    template <std::ranges::sized_range R>
    static std::vector<std::ranges::range_value_t<R>> ExclusiveSample(const R& source, int sampleNumber) {
        const int count = static_cast<int>(std::ranges::size(source));
        if (count < sampleNumber) {
            throw std::out_of_range("Cannot sample more elements than what the source collection contains");
        }
        std::vector<std::ranges::range_value_t<R>> sample;
        int index = 0;
        for (auto it = std::ranges::begin(source); static_cast<int>(sample.size()) < sampleNumber;
             ++it, ++index) {
            const int missing = sampleNumber - static_cast<int>(sample.size());
            if (SystemRandomValue() < static_cast<double>(missing) / (count - index)) sample.push_back(*it);
        }
        return sample;
    }

    /// Fisher–Yates shuffle in place.
    template <std::ranges::random_access_range R>
    static R& Shuffle(R& list) {
        const int count = static_cast<int>(std::ranges::size(list));
        for (int i = 0; i < count - 1; ++i) {
            std::ranges::swap(list[i], list[RandomRange(i, count)]);
        }
        return list;
    }

    template <std::ranges::random_access_range R>
    static R& SwapInPlace(R& list, int i, int j) {
        std::ranges::swap(list[i], list[j]);
        return list;
    }

    /// desiredPosition wrapped into [0, length), negative positions backwards; -1 for an empty array.
    template <std::ranges::sized_range R>
    static int NextIndexInCircle(const R& array, int desiredPosition) {
        const int length = static_cast<int>(std::ranges::size(array));
        if (length == 0) {
            platform::Log::Error("NextIndexInCircle Caused: source array is null or empty");
            return -1;
        }
        if (length == 1) return 0;
        return (desiredPosition % length + length) % length;
    }

    /// The element with the greatest key, the later one on ties; nullptr when empty.
    template <std::ranges::forward_range R, class Selector>
    static ElementPointer<R> MaxBy(R& source, Selector selector) {
        if (std::ranges::empty(source)) {
            platform::Log::Error("MaxBy Caused: source collection is null or empty");
            return nullptr;
        }
        return ExtremeBy(source, selector, std::ranges::greater_equal{});
    }

    /// The element with the smallest key, the later one on ties; nullptr when empty.
    template <std::ranges::forward_range R, class Selector>
    static ElementPointer<R> MinBy(R& source, Selector selector) {
        if (std::ranges::empty(source)) {
            platform::Log::Error("MinBy Caused: source collection is null or empty");
            return nullptr;
        }
        return ExtremeBy(source, selector, std::ranges::less_equal{});
    }

    /// The source passed by pointer may be null, which is logged.
    template <std::ranges::input_range R, class Item>
    static int IndexOfItem(const R* sequence, const Item& item) {
        if (sequence == nullptr) {
            platform::Log::Error("IndexOfItem Caused: source collection is null");
            return -1;
        }
        return FirstIndex(*sequence, [&item](const auto& element) { return element == item; });
    }
    template <std::ranges::input_range R, class Item>
    static int IndexOfItem(const R& sequence, const Item& item) {
        return IndexOfItem(&sequence, item);
    }

    template <std::ranges::input_range R, class Predicate>
    static int FirstIndex(const R& sequence, Predicate predicate) {
        int index = 0;
        for (const auto& element : sequence) {
            if (std::invoke(predicate, element)) return index;
            ++index;
        }
        return -1;
    }

    template <std::ranges::random_access_range R, class Predicate>
    static int LastIndex(const R& list, Predicate predicate) {
        for (int i = static_cast<int>(std::ranges::size(list)) - 1; i >= 0; --i) {
            if (std::invoke(predicate, list[i])) return i;
        }
        return -1;
    }

    /// A copy without the element at index; on a bad index the array unchanged.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
        if (!CheckIndex(index, static_cast<int>(array.size()) - 1)) return array;
        std::vector<T> result;
        result.reserve(array.size() - 1);
        result.insert(result.end(), array.begin(), array.begin() + index);
        result.insert(result.end(), array.begin() + index + 1, array.end());
        return result;
    }

    /// A copy one longer with a default element at index (index == length appends); on a bad index the
    /// array unchanged.
    template <class T>
    static std::vector<T> InsertAt(const std::vector<T>& array, int index) {
        if (!CheckIndex(index, static_cast<int>(array.size()))) return array;
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.begin() + index);
        result.emplace_back();
        result.insert(result.end(), array.begin() + index, array.end());
        return result;
    }

    /// Same count and every element of first occurs in second; how often is not compared, so [a, a, b]
    /// matches [a, b, b]. Two empty sequences match.
    template <std::ranges::forward_range First, std::ranges::forward_range Second>
    static bool ContentsMatch(First&& first, Second&& second) {
        if (std::ranges::distance(first) != std::ranges::distance(second)) return false;
        return std::ranges::all_of(first, [&second](const auto& element) {
            return std::ranges::find(second, element) != std::ranges::end(second);
        });
    }

    template <class Map, std::ranges::forward_range Check>
    static bool ContentsMatchKeys(const Map& map, const Check& check) {
        return ContentsMatch(std::views::keys(map), check);
    }

    template <class Map, std::ranges::forward_range Check>
    static bool ContentsMatchValues(const Map& map, const Check& check) {
        return ContentsMatch(std::views::values(map), check);
    }

    /// The value stored under key, storing `value` first when the key is absent.
    template <class Map>
    static typename Map::mapped_type& GetOrAdd(Map& map, const typename Map::key_type& key,
                                               const typename Map::mapped_type& value) {
        return map.try_emplace(key, value).first->second;
    }

    /// The value stored under key, storing factory(key) first when the key is absent.
    template <class Map, std::invocable<const typename Map::key_type&> Factory>
    static typename Map::mapped_type& GetOrAdd(Map& map, const typename Map::key_type& key, Factory factory) {
        auto found = map.find(key);
        if (found == map.end()) found = map.emplace(key, std::invoke(factory, key)).first;
        return found->second;
    }

    /// The value stored under key, storing factory(key, argument) first when the key is absent.
    template <class Map, class Argument,
              std::invocable<const typename Map::key_type&, const Argument&> Factory>
    static typename Map::mapped_type& GetOrAdd(Map& map, const typename Map::key_type& key, Factory factory,
                                               const Argument& argument) {
        auto found = map.find(key);
        if (found == map.end()) found = map.emplace(key, std::invoke(factory, key, argument)).first;
        return found->second;
    }

    /// Calls action(element) or, when it takes an index too, action(element, index) for each element in
    /// order; whatever it returns is ignored.
    template <std::ranges::input_range R, class Action>
    static R& ForEach(R& sequence, Action action) {
        int index = 0;
        for (auto&& element : sequence) {
            if constexpr (std::invocable<Action&, std::ranges::range_reference_t<R>, int>) {
                std::invoke(action, element, index++);
            } else {
                std::invoke(action, element);
            }
        }
        return sequence;
    }

    /// Element i = factory(i) for every index.
    template <std::ranges::random_access_range R, class Factory>
    static void FillBy(R& list, Factory factory) {
        const int count = static_cast<int>(std::ranges::size(list));
        for (int i = 0; i < count; ++i)
            list[i] = std::invoke(factory, i);
    }

    template <class T>
    static std::ranges::single_view<T> SingleToEnumerable(T item) {
        return std::ranges::single_view<T>(std::move(item));
    }

    template <std::ranges::range R>
    static bool IsNullOrEmpty(const R* source) {
        return source == nullptr || std::ranges::empty(*source);
    }
    template <std::ranges::range R>
    static bool IsNullOrEmpty(const R& source) {
        return std::ranges::empty(source);
    }
    template <std::ranges::range R>
    static bool NotNullOrEmpty(const R* source) {
        return !IsNullOrEmpty(source);
    }
    template <std::ranges::range R>
    static bool NotNullOrEmpty(const R& source) {
        return !IsNullOrEmpty(source);
    }

private:
    /// The engine's uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int RandomRange(int minInclusive, int maxExclusive);
    /// MyCommonConstants::SystemRandom as a uniform double in [0, 1).
    static double SystemRandomValue();

    /// Logs and answers false unless 0 <= index <= maxIndex.
    static bool CheckIndex(int index, int maxIndex);

    template <class R, class Selector, class Prefer>
    static ElementPointer<R> ExtremeBy(R& source, Selector selector, Prefer prefer) {
        auto it = std::ranges::begin(source);
        ElementPointer<R> best = &*it;
        auto bestKey = std::invoke(selector, *it);
        for (++it; it != std::ranges::end(source); ++it) {
            auto key = std::invoke(selector, *it);
            if (prefer(key, bestKey)) {
                best = &*it;
                bestKey = std::move(key);
            }
        }
        return best;
    }
};

}  // namespace MOSSA
