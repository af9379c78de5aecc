/*
 * Unit tests that pin the exact behaviour of two growable lists, BetterList and
 * BufferPoolNodeList, and of the MyCollections helpers. A BetterList buffer goes to a shared pool
 * on Release and can come back to a list of the same element type when that list grows, reserves
 * or trims, so the pool tests read buffer lengths to tell a reused buffer from a new one. Pooled
 * buffers age by frames, so these tests reset the clock and step it by hand. The random helpers
 * are judged by counting many draws, and the logged error paths by capturing the log around the
 * call.
 */
#include "base/collections/BetterList.h"
#include "base/collections/BufferPoolNodeList.h"
#include "base/collections/MyCollections.h"
#include "base/collections/MyCommonConstants.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using MOSSA::MyCollections;
using MOSSA::MyCommonConstants;
using platform::LogCapture;
using platform::LogLevel;
using platform::Time;
using QZFramework::BetterList;
using QZFramework::BufferPoolNodeList;

namespace {

// The buffer pool is shared by all lists of one element type, so each test that depends on what the pool
// holds uses its own element type and starts from an empty pool.
template <int Pool>
struct Item {
    int Value = 0;
    friend bool operator==(const Item&, const Item&) = default;
};

// Values restart at 0 on every call, so a second call doesn't continue the numbering of the first.
template <class T>
void AddCount(BetterList<T>& list, int count) {
    for (int i = 0; i < count; ++i)
        list.Add(T{i});
}

// Length of the whole buffer, spare slots included, as opposed to the number of elements in size.
int Capacity(const auto& list) {
    return static_cast<int>(list.buffer.size());
}

// Copies only the first size slots; what lies behind them is spare room and no part of the list.
std::vector<int> Contents(const BetterList<int>& list) {
    return {list.buffer.begin(), list.buffer.begin() + list.size};
}

// Resets the clock and opens frame 1. The pool tests call it before they touch a list, so that the
// frame numbers stamped on buffers start from a known point.
void StartFrames() {
    Time::Reset();
    Time::BeginFrame(0);
}

// A delta of 0 moves the frame count without letting any time pass, so idle age here is purely a
// number of frames.
void AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Time::BeginFrame(0);
}

}  // namespace

// --- BetterList: capacities and the buffer pool ---

TEST(BetterListPool, CapacityGrowsFrom32ByDoubling) {
    StartFrames();
    BetterList<Item<1>> list;
    list.Add({});
    EXPECT_EQ(Capacity(list), 32);
    AddCount(list, 31);
    EXPECT_EQ(Capacity(list), 32);
    // The 33rd element is the first that doesn't fit in 32 slots.
    list.Add({});
    EXPECT_EQ(Capacity(list), 64);
    AddCount(list, 32);
    EXPECT_EQ(Capacity(list), 128);
    EXPECT_EQ(list.size, 65);
    // Growth must carry the old elements over. Index 32 holds the single Add of a default item,
    // and the last AddCount fills indices 33 to 64 with 0 to 31, which puts 31 at index 64.
    EXPECT_EQ(list[32].Value, 0);
    EXPECT_EQ(list[64].Value, 31);
}

TEST(BetterListPool, ReserveOnAnEmptyPoolRoundsTwiceTheRequestDownTo64) {
    StartFrames();
    // Pairs of request and resulting capacity. Requests up to 32 get 32; above that, 33 doubles to
    // 66 and is cut to 64, and 100 doubles to 200 and is cut to 192.
    const std::vector<std::pair<int, int>> cases = {
        {0, 32}, {1, 32}, {32, 32}, {33, 64}, {64, 128}, {100, 192}, {256, 512},
    };
    // Every list stays alive, so no row finds a free buffer left by another.
    std::vector<BetterList<Item<2>>> lists(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        lists[i].Reserve(cases[i].first);
        EXPECT_EQ(Capacity(lists[i]), cases[i].second) << "Reserve(" << cases[i].first << ")";
    }
}

TEST(BetterListPool, ReserveTakesAPooledBufferThatIsLongEnough) {
    StartFrames();
    BetterList<Item<3>> earlier;
    earlier.Reserve(64);
    ASSERT_EQ(Capacity(earlier), 128);
    earlier.Release();
    EXPECT_TRUE(earlier.buffer.empty());

    BetterList<Item<3>> list;
    list.Reserve(100);
    // On an empty pool Reserve(100) would give 192, so 128 proves that the released buffer was
    // reused.
    EXPECT_EQ(Capacity(list), 128);
}

TEST(BetterListPool, TrimGivesAnExactBufferFromThePoolWhenItHoldsOne) {
    StartFrames();
    BetterList<Item<4>> first;
    AddCount(first, 5);
    first.Trim();
    ASSERT_EQ(Capacity(first), 5);
    // The address is kept so that the test can recognise this very buffer when the pool hands it
    // out again.
    const Item<4>* pooled = first.buffer.data();
    first.Release();

    BetterList<Item<4>> second;
    AddCount(second, 5);
    // The free buffer of 5 is passed over here, because growth from empty asks for at least 32.
    EXPECT_EQ(Capacity(second), 32);
    // ToArray trims the list to its exact size and returns a view of the list's own buffer, not a
    // copy, as the two address checks show.
    const std::span<Item<4>> array = second.ToArray();
    EXPECT_EQ(array.data(), pooled);  // still alive in the pool, so no fresh allocation can share it
    EXPECT_EQ(array.data(), second.buffer.data());
    EXPECT_EQ(array.size(), 5u);
    EXPECT_EQ(array[4].Value, 4);

    second.Clear();
    // Trimming a list without elements leaves it with no buffer at all, rather than with one of
    // the old length.
    second.Trim();
    EXPECT_TRUE(second.buffer.empty());
}

TEST(BetterListPool, StrictLookupTakesOnlyTheExactLengthAndGrowthTakesTheShortestFreeBuffer) {
    StartFrames();
    BetterList<Item<5>> five;
    AddCount(five, 5);
    BetterList<Item<5>> big;
    big.Reserve(100);
    big.Release();  // pool: 192 free

    five.Trim();  // strict: neither 32 (in use) nor 192 will do
    EXPECT_EQ(Capacity(five), 5);
    // pool: 5 empty, 32 free (five's old buffer), 192 free

    BetterList<Item<5>> a, b, c;
    // The order of these three calls matters: each takes a buffer out of the pool and so decides
    // what the next one finds. The first gets the free 32 although 192 would also do, since the
    // shortest sufficient buffer wins.
    a.Add({});
    b.Add({});
    c.Add({});
    EXPECT_EQ(Capacity(a), 32);
    EXPECT_EQ(Capacity(b), 192);  // the 32 bucket is empty now; longer free buffers serve
    EXPECT_EQ(Capacity(c), 32);   // nothing free of at least 32: a new buffer of the desired length

    five.Release();  // a free 5 is too short for growth
    BetterList<Item<5>> d;
    d.Add({});
    EXPECT_EQ(Capacity(d), 32);
}

namespace {

// Pools a free 192 (a length that is not a power of two) and a free 512 at frame 1, lets `idleFrames`
// pass, then runs one lookup per frame so that the cleaner visits the 192 bucket, then the 512 one.
// Answers the capacity a new list gets from its first Add after that.
template <class T>
int CapacityAfterIdleFrames(int idleFrames) {
    // Both buffers are released at frame 1, so after 12,000 idle frames the first probe runs at
    // frame 12,001. Each call needs an element type of its own, because the pool outlives the call
    // and leftovers would change the result.
    StartFrames();
    BetterList<T> odd, even;
    odd.Reserve(100);
    even.Reserve(256);
    EXPECT_EQ(Capacity(odd), 192);
    EXPECT_EQ(Capacity(even), 512);
    odd.Release();
    even.Release();

    AdvanceFrames(idleFrames);
    BetterList<T> probe1, probe2;
    probe1.Reserve(600);  // nothing free that long: a new 1216 bucket; the cleaner visits 192
    // The next lookup must fall in a new frame for the cleaner to move on to the second bucket.
    AdvanceFrames(1);
    probe2.Reserve(600);  // the cleaner visits 512
    AdvanceFrames(1);
    BetterList<T> fresh;
    // The first Add wants at least 32 and takes the shortest free buffer that is long enough: 192
    // if it survived, otherwise 512. The probes still hold their own buffers, so those can't be
    // picked.
    fresh.Add({});
    return Capacity(fresh);
}

}  // namespace

TEST(BetterListPool, CleanerDropsIdleBuffersOfOddLengthsAndKeepsPowersOfTwo) {
    EXPECT_EQ(CapacityAfterIdleFrames<Item<6>>(11999), 192);
    // 192 dropped after 12,000 idle frames; 512 kept although idle as long.
    EXPECT_EQ(CapacityAfterIdleFrames<Item<7>>(12000), 512);
}

// --- BetterList: element operations ---

TEST(BetterList, InsertShiftsTheTailOrAppends) {
    BetterList<int> list;
    list.AddRange(std::vector<int>{1, 2, 3}, 3);
    list.Insert(1, 9);
    // An index equal to the size, or a negative one as in the next call, appends instead of
    // failing.
    list.Insert(list.size, 7);
    list.Insert(-1, 8);
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 9, 2, 3, 7, 8}));
}

TEST(BetterList, RemovalClearsTheFreedSlot) {
    BetterList<std::string> list;
    for (const char* text : {"a", "b", "c"})
        list.Add(text);
    list.RemoveAt(0);
    EXPECT_EQ(list.size, 2);
    EXPECT_EQ(list[0], "b");
    // Removal shifts the tail down and resets the vacated slot to a default value, so the buffer
    // doesn't keep a stale copy of "c" behind the end.
    EXPECT_EQ(list.buffer[2], "");
    // With two elements left, 2 and -1 are both out of range; such removals are ignored and leave
    // the size alone.
    list.RemoveAt(2);
    list.RemoveAt(-1);
    EXPECT_FALSE(list.Remove("a"));
    EXPECT_EQ(list.size, 2);

    EXPECT_EQ(list.Pop(), "c");
    EXPECT_EQ(list.buffer[1], "");
    EXPECT_TRUE(list.Remove("b"));
    // Popping an empty list gives an empty optional instead of throwing.
    EXPECT_EQ(list.Pop(), std::nullopt);
}

TEST(BetterList, InsertRangeCopiesTheCountedPart) {
    BetterList<int> list;
    list.AddRange(std::vector<int>{1, 2}, 2);
    list.InsertRange(1, std::vector<int>{5, 6, 7}, 2);
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 5, 6, 2}));
    list.AddRange(std::vector<int>{8, 9}, 5);  // the count is clipped to the collection
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 5, 6, 2, 8, 9}));
    // In this form the second argument is the start within the source: from {5, 6, 7}, start 1 and
    // count 2 take 6 and 7.
    list.InsertRange(0, 1, std::vector<int>{5, 6, 7}, 2);
    EXPECT_EQ(Contents(list), (std::vector<int>{6, 7, 1, 5, 6, 2, 8, 9}));
}

TEST(BetterList, InsertRangeOutOfRangeThrowsAndChangesNothing) {
    struct Case {
        int index, start, count;
    };
    const std::vector<int> source = {5, 6, 7};
    // Each row breaks one bound against a list of 2 and a source of 3: index below 0 or above 2,
    // start below 0 or above 3, and finally 1 + 3 = 4 elements needed where the source has 3.
    for (const Case& bad : {Case{-1, 0, 1}, Case{3, 0, 1}, Case{0, -1, 1}, Case{0, 4, 1}, Case{0, 1, 3}}) {
        BetterList<int> list;
        list.AddRange(std::vector<int>{1, 2}, 2);
        EXPECT_THROW(list.InsertRange(bad.index, bad.start, source, bad.count), std::out_of_range)
            << bad.index << ", " << bad.start << ", " << bad.count;
        // The range must be checked before anything is moved, or a failed call would leave a
        // half-shifted list.
        EXPECT_EQ(Contents(list), (std::vector<int>{1, 2}));
    }
    BetterList<int> list;
    list.InsertRange(0, source, 0);
    // Without an explicit start, a count larger than the source is no error: 4 from an empty
    // source inserts nothing.
    list.InsertRange(0, std::vector<int>{}, 4);
    EXPECT_EQ(list.size, 0);
}

TEST(BetterList, EnumerationSeesRemovalsMadeDuringIt) {
    BetterList<int> list;
    list.AddRange(std::vector<int>{1, 2, 3, 4}, 4);
    std::vector<int> seen;
    for (int value : list) {
        seen.push_back(value);
        // Drops the 4 while the loop stands on the 1. The loop must test against the current size
        // rather than an end fixed at the start, or it would still visit the cleared slot.
        if (value == 1) list.RemoveAt(list.size - 1);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    // A list that was never filled has to enumerate as empty too.
    BetterList<int> none;
    for ([[maybe_unused]] int value : none)
        ADD_FAILURE();
}

TEST(BetterList, SortOrdersWithAMovingStart) {
    const std::vector<std::vector<int>> cases = {
        {},
        {1},
        {1, 2, 3},
        {3, 2, 1},
        {1, 2, 3, 4, 0},  // the smallest comes last: every pass must start further back
        {2, 1, 4, 3, 6, 5},
        {5, 1, 4, 2, 8, 0, 2, 9, 9, 3},
    };
    for (const auto& values : cases) {
        BetterList<int> list;
        list.AddRange(values, static_cast<int>(values.size()));
        // The comparer's sign gives the order, negative meaning left first. Subtraction is fine
        // for these small values but could overflow for ints far apart.
        list.Sort([](int left, int right) { return left - right; });
        std::vector<int> expected = values;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Contents(list), expected) << ::testing::PrintToString(values);
    }
}

TEST(BetterList, SortKeepsEqualElementsInOrder) {
    BetterList<std::pair<int, char>> list;
    const std::vector<std::pair<int, char>> items = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}};
    list.AddRange(items, static_cast<int>(items.size()));
    // Compares the numbers only, so the letters reveal whether equal elements kept their order:
    // 0e, then 1b before 1d, then 2a before 2c.
    list.Sort([](const auto& left, const auto& right) { return left.first - right.first; });
    std::string order;
    for (const auto& item : list)
        order += item.second;
    EXPECT_EQ(order, "ebdac");
}

TEST(BufferPoolNodeList, InsertShiftsTheTailOrAppendsAndGrowsFrom4) {
    BufferPoolNodeList<int> list;
    list.Add(1);
    EXPECT_EQ(list.buffer.size(), 4u);
    for (int value : {2, 3, 4})
        list.Add(value);
    // Four elements fill the first buffer, so this insert has to double it to 8 before shifting
    // everything up by one.
    list.Insert(0, 0);
    EXPECT_EQ(list.buffer.size(), 8u);
    // Index 5 equals the count at this point, so the 9 is appended; the 7 then pushes it from
    // index 5 to 6.
    list.Insert(5, 9);
    list.Insert(2, 7);
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(std::vector<int>(list.buffer.begin(), list.buffer.begin() + list.size),
              (std::vector<int>{0, 1, 7, 2, 3, 4, 9}));
}

// --- MyCollections ---

TEST(MyCollections, NextIndexInCircleWrapsBothWays) {
    const std::vector<int> four(4), one(1);
    // Positions on a circle of four. In C++ -5 % 4 is -1, which must be lifted by 4 to reach 3,
    // while -4 must end at 0 and not at 4.
    const std::vector<std::pair<int, int>> cases = {{-1, 3}, {9, 1}, {0, 0}, {4, 0}, {-4, 0}, {-5, 3}};
    for (auto [position, expected] : cases) {
        EXPECT_EQ(MyCollections::NextIndexInCircle(four, position), expected) << position;
    }
    EXPECT_EQ(MyCollections::NextIndexInCircle(one, -7), 0);

    LogCapture log;
    EXPECT_EQ(MyCollections::NextIndexInCircle(std::vector<int>{}, 2), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NextIndexInCircle Caused: source array is null or empty"));
}

TEST(MyCollections, ExtremesByKeyPreferTheLaterElement) {
    std::vector<std::pair<int, char>> items = {{3, 'a'}, {7, 'b'}, {7, 'c'}, {3, 'd'}};
    auto key = [](const auto& item) { return item.first; };
    // Ties go to the later element, so of the two 7s the one at index 2 wins. The result is a
    // pointer into the source, hence the comparison of addresses, and null for an empty source.
    EXPECT_EQ(MyCollections::MaxBy(items, key), &items[2]);
    EXPECT_EQ(MyCollections::MinBy(items, key), &items[3]);

    LogCapture log;
    std::vector<std::pair<int, char>> none;
    EXPECT_EQ(MyCollections::MaxBy(none, key), nullptr);
    EXPECT_EQ(MyCollections::MinBy(none, key), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MaxBy Caused: source collection is null or empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MinBy Caused: source collection is null or empty"));
}

TEST(MyCollections, WeightedRandomNeverChoosesAWeightOfZeroOrLess) {
    MyCommonConstants::SystemRandom.seed(7);
    // Weights paired with the exact set of indices that must turn up, where -1 stands for no
    // choice. In {-4, 2} a plain sum would be -2, yet index 1 must still come out.
    const std::vector<std::pair<std::vector<float>, std::set<int>>> cases = {
        {{0, 0, 5}, {2}}, {{0, 0, 0}, {-1}}, {{-4, 2}, {1}}, {{3, 0, 1, -1}, {0, 2}}, {{}, {-1}},
    };
    for (const auto& [weights, allowed] : cases) {
        std::set<int> chosen;
        for (int draw = 0; draw < 2000; ++draw) {
            chosen.insert(
                MyCollections::GetWeightedRandomIndex(weights, [](float weight) { return weight; }));
        }
        // Equality checks both directions: no forbidden index appears, and each allowed one does,
        // which 2,000 draws make practically certain.
        EXPECT_EQ(chosen, allowed) << ::testing::PrintToString(weights);
    }
}

TEST(MyCollections, WeightedRandomFollowsTheWeights) {
    MyCommonConstants::SystemRandom.seed(11);
    std::vector<int> weights = {1, 3};
    int second = 0;
    const int draws = 20000;
    for (int draw = 0; draw < draws; ++draw) {
        // The helper returns a pointer to the chosen element, so the comparison adds 1 whenever
        // the second one is picked. Its share should be 3 / (1 + 3) = 0.75.
        second += MyCollections::GetWeightedRandom(weights, [](int weight) { return weight; }) == &weights[1];
    }
    // The standard deviation of this share is about 0.003 over 20,000 draws, so 0.02 leaves ample
    // room for chance but still catches a wrong weighting.
    EXPECT_NEAR(second / double(draws), 0.75, 0.02);
}

TEST(MyCollections, PicksFromNothingGiveNothing) {
    std::vector<int> none;
    std::vector<int> zero = {0, 0};
    EXPECT_EQ(MyCollections::GetRandom(none), nullptr);
    // Elements whose weights are all zero count as nothing to pick from, just like an empty
    // source.
    EXPECT_EQ(MyCollections::GetWeightedRandom(zero, [](int weight) { return weight; }), nullptr);
}

TEST(MyCollections, ExclusiveSampleKeepsOrderAndGivesEverySubsetAlike) {
    MyCommonConstants::SystemRandom.seed(3);
    const std::vector<int> source = {10, 20, 30};
    std::map<std::vector<int>, int> subsets;
    const int draws = 30000;
    for (int draw = 0; draw < draws; ++draw)
        ++subsets[MyCollections::ExclusiveSample(source, 2)];
    ASSERT_EQ(subsets.size(), 3u);  // ordered pairs only: {10,20}, {10,30}, {20,30}
    for (const auto& [subset, count] : subsets) {
        EXPECT_LT(subset[0], subset[1]);
        EXPECT_NEAR(count / double(draws), 1 / 3.0, 0.02) << ::testing::PrintToString(subset);
    }
    // The limits of the sample size: the full count returns the source unchanged, zero gives an
    // empty result, and one more than the source holds throws.
    EXPECT_EQ(MyCollections::ExclusiveSample(source, 3), source);
    EXPECT_TRUE(MyCollections::ExclusiveSample(source, 0).empty());
    try {
        MyCollections::ExclusiveSample(source, 4);
        // Reached only if the call above didn't throw; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Cannot sample more elements than what the source collection contains");
    }
}

TEST(MyCollections, ShuffleReachesEveryOrderAlike) {
    std::map<std::vector<int>, int> orders;
    const int draws = 60000;
    for (int draw = 0; draw < draws; ++draw) {
        // Each draw starts from the same sorted array. Shuffling the previous result again would
        // let a lopsided shuffle even out over many draws and hide the bias.
        std::vector<int> values = {1, 2, 3};
        ++orders[MyCollections::Shuffle(values)];
    }
    // Three distinct values have 3! = 6 orders, and each must have occurred before the shares are
    // compared.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_NEAR(count / double(draws), 1 / 6.0, 0.02) << ::testing::PrintToString(order);
    }
}

TEST(MyCollections, ContentsMatchIgnoresOrderAndHowOften) {
    using Strings = std::vector<std::string>;
    // Only the distinct values count: {a, a, b} and {a, b, b} match although the repeats differ,
    // but a value found on one side only breaks the match, whichever side it is.
    const std::vector<std::tuple<Strings, Strings, bool>> cases = {
        {{"a", "a", "b"}, {"a", "b", "b"}, true},
        {{"b", "a"}, {"a", "b"}, true},
        {{}, {}, true},
        {{"a"}, {}, false},
        {{}, {"a"}, false},
        {{"a", "b"}, {"a"}, false},
        {{"a", "c"}, {"a", "b"}, false},
    };
    for (const auto& [first, second, expected] : cases) {
        EXPECT_EQ(MyCollections::ContentsMatch(first, second), expected)
            << ::testing::PrintToString(first) << " vs " << ::testing::PrintToString(second);
    }
    const std::map<std::string, int> map = {{"x", 1}, {"y", 2}};
    EXPECT_TRUE(MyCollections::ContentsMatchKeys(map, Strings{"y", "x"}));
    EXPECT_FALSE(MyCollections::ContentsMatchKeys(map, Strings{"x"}));
    EXPECT_TRUE(MyCollections::ContentsMatchValues(map, std::vector<int>{2, 1}));
    EXPECT_TRUE(MyCollections::ContentsMatchValues(std::map<std::string, int>{}, std::vector<int>{}));
}

TEST(MyCollections, ArrayRemoveAndInsertCopyOrLogAndKeepTheArray) {
    struct Case {
        bool insert;
        int index;
        std::vector<int> expected;
        const char* error;
    };
    const std::vector<int> array = {1, 2, 3};
    // Removal accepts indices 0 to 2 and insertion 0 to 3, since inserting at the length appends.
    // The inserted element is a default value, here 0. A bad index returns the array as it was and
    // logs the reason.
    const std::vector<Case> cases = {
        {false, 0, {2, 3}, nullptr},
        {false, 2, {1, 2}, nullptr},
        {false, 3, array, "Index exceeds array length. Array is not modified"},
        {false, -1, array, "Index is less than zero. Array is not modified"},
        {true, 0, {0, 1, 2, 3}, nullptr},
        {true, 3, {1, 2, 3, 0}, nullptr},
        {true, 4, array, "Index exceeds array length. Array is not modified"},
        {true, -1, array, "Index is less than zero. Array is not modified"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's error from satisfying this check or
        // spoiling the test for an empty log.
        LogCapture log;
        const auto result =
            c.insert ? MyCollections::InsertAt(array, c.index) : MyCollections::RemoveAt(array, c.index);
        EXPECT_EQ(result, c.expected) << (c.insert ? "InsertAt " : "RemoveAt ") << c.index;
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(MyCollections, SearchesFindFirstAndLastIndices) {
    const std::vector<int> values = {4, 1, 4, 2};
    EXPECT_EQ(MyCollections::IndexOfItem(values, 4), 0);
    EXPECT_EQ(MyCollections::IndexOfItem(values, 5), -1);
    EXPECT_EQ(MyCollections::FirstIndex(values, [](int v) { return v < 3; }), 1);
    EXPECT_EQ(MyCollections::LastIndex(values, [](int v) { return v < 3; }), 3);
    EXPECT_EQ(MyCollections::LastIndex(values, [](int v) { return v > 9; }), -1);

    LogCapture log;
    // The cast gives the null a concrete pointer type, from which the template can deduce the
    // element type; a bare nullptr offers none.
    EXPECT_EQ(MyCollections::IndexOfItem(static_cast<const std::vector<int>*>(nullptr), 4), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "IndexOfItem Caused: source collection is null"));
}

TEST(MyCollections, GetOrAddBuildsOnlyWhenTheKeyIsAbsent) {
    std::map<std::string, std::string> map = {{"a", "kept"}};
    int built = 0;
    // Counts its calls, so the test can tell a stored value from one built needlessly and thrown
    // away.
    auto factory = [&built](const std::string& key) {
        ++built;
        return key + "!";
    };
    EXPECT_EQ(MyCollections::GetOrAdd(map, "a", factory), "kept");
    EXPECT_EQ(MyCollections::GetOrAdd(map, "b", factory), "b!");
    EXPECT_EQ(built, 1);
    // Arguments after the factory are passed on to it behind the key, so "c" and 3 make "c3".
    EXPECT_EQ(MyCollections::GetOrAdd(
                  map, "c", [](const std::string& key, int n) { return key + std::to_string(n); }, 3),
              "c3");
    // The overload with a ready value also leaves an existing entry alone, so "other" is dropped.
    EXPECT_EQ(MyCollections::GetOrAdd(map, "c", std::string("other")), "c3");
    EXPECT_EQ(MyCollections::GetOrAdd(map, "d", std::string("value")), "value");
    EXPECT_EQ(map.size(), 4u);
}
