#pragma once
// A growable array with an explicit size whose backing buffers are recycled through a pool shared by all
// lists of one element type, so that clearing, growing and releasing lists in the frame loop allocates
// (almost) nothing. The pool keeps free buffers in buckets of exact length, sorted by length.
//
// Main thread only: the pool has no lock.
#include "base/collections/BufferPoolNodeList.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace QZFramework {

template <class T>
class BetterList {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> hands out proxies; use a byte type");

public:
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    /// Frames a bucket whose length is not a power of two may stay unused before its free buffers are
    /// dropped. Power-of-two lengths are what lists grow through, so those buffers are always kept.
    static constexpr int collectCondition = 12000;

    /// Backing array; its length is the capacity, empty means no buffer. Elements live in [0, size).
    std::vector<T> buffer;
    /// Number of used slots.
    int size = 0;

    BetterList() = default;
    BetterList(BetterList&& other) noexcept
        : buffer(std::move(other.buffer)), size(std::exchange(other.size, 0)) {}
    BetterList& operator=(BetterList&& other) noexcept {
        if (this != &other) {
            Release();
            buffer = std::move(other.buffer);
            size = std::exchange(other.size, 0);
        }
        return *this;
    }
    BetterList(const BetterList&) = delete;
    BetterList& operator=(const BetterList&) = delete;
    /// The buffer goes back to the pool.
    ~BetterList() { Release(); }

    T& operator[](int index) { return buffer[index]; }
    const T& operator[](int index) const { return buffer[index]; }

    void Add(T item) {
        if (buffer.empty() || size == Capacity()) ResizeBuffer(true, 1);
        buffer[size++] = std::move(item);
    }

    /// 0 <= index < size shifts the tail right by one; any other index appends.
    void Insert(int index, T item) {
        if (index < 0 || index >= size) {
            Add(std::move(item));
            return;
        }
        if (size == Capacity()) ResizeBuffer(true, 1);
        std::move_backward(buffer.begin() + index, buffer.begin() + size, buffer.begin() + size + 1);
        buffer[index] = std::move(item);
        ++size;
    }

    void AddRange(std::span<const T> collection, int rangeCount) {
        InsertRange(size, 0, collection, rangeCount);
    }
    void InsertRange(int index, std::span<const T> collection, int rangeCount) {
        InsertRange(index, 0, collection, rangeCount);
    }
    /// Inserts min(collection length, rangeCount) elements of collection, from collectionStartIndex, at
    /// index. Throws std::out_of_range, changing nothing, when index is outside [0, size] or the source range
    /// runs past the collection's end.
    void InsertRange(int index, int collectionStartIndex, std::span<const T> collection, int rangeCount) {
        const int collectionLength = static_cast<int>(collection.size());
        if (index < 0 || index > size)
            throw std::out_of_range("BetterList.InsertRange: index is outside the list");
        if (collectionStartIndex < 0 || collectionStartIndex > collectionLength) {
            throw std::out_of_range("BetterList.InsertRange: start index is outside the collection");
        }
        const int count = std::min(collectionLength, rangeCount);
        if (count <= 0) return;
        if (collectionStartIndex + count > collectionLength) {
            throw std::out_of_range("BetterList.InsertRange: source range runs past the collection's end");
        }
        Reserve(size + count);
        std::move_backward(buffer.begin() + index, buffer.begin() + size, buffer.begin() + size + count);
        std::copy_n(collection.begin() + collectionStartIndex, count, buffer.begin() + index);
        size += count;
    }

    /// Grows to at least `capacity` slots; with no pooled buffer that long, to twice that rounded down to 64.
    void Reserve(int capacity) {
        if (buffer.empty() || Capacity() < capacity) ResizeBuffer(true, capacity);
    }

    /// Forgets the elements; the buffer and its contents stay for reuse.
    void Clear() { size = 0; }

    /// Forgets the elements and hands the buffer back to the pool.
    void Release() {
        size = 0;
        RecycleBuffer(std::move(buffer));
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int IndexOf(const T& item) const {
        for (int i = 0; i < size; ++i) {
            if (buffer[i] == item) return i;
        }
        return -1;
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    /// Out-of-range indices are ignored. The freed last slot is reset so it holds on to nothing.
    void RemoveAt(int index) {
        if (index < 0 || buffer.empty() || index >= size) return;
        --size;
        std::move(buffer.begin() + index + 1, buffer.begin() + size + 1, buffer.begin() + index);
        buffer[size] = T();
    }

    std::optional<T> Pop() {
        if (size == 0) return std::nullopt;
        T item = std::move(buffer[--size]);
        buffer[size] = T();
        return item;
    }

    /// Trims, then views the list's own buffer (not a copy); empty when the list is.
    std::span<T> ToArray() {
        Trim();
        return std::span<T>(buffer);
    }

    /// Shrinks the buffer to exactly `size`, preferring a pooled buffer of that length; an empty list
    /// hands its buffer back to the pool.
    void Trim() {
        if (size == 0) {
            Release();
        } else if (size < Capacity()) {
            ResizeBuffer(false, size);
        }
    }

    /// Stable bubble sort; a pair is swapped when comparer(left, right) > 0. A pass starts two slots before
    /// the previous pass's first swap: the prefix before that is already in order.
    void Sort(const CompareFunc& comparer) {
        int start = 0;
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = start; i < size - 1; ++i) {
                if (comparer(buffer[i], buffer[i + 1]) > 0) {
                    std::swap(buffer[i], buffer[i + 1]);
                    changed = true;
                } else if (!changed) {
                    start = std::max(i - 1, 0);
                }
            }
        }
    }

    /// Enumeration reads `size` anew at each step, so elements removed meanwhile are not visited.
    struct Sentinel {};
    template <class List, class Element>
    class Cursor {
    public:
        explicit Cursor(List* list) : list_(list) {}
        Element& operator*() const { return list_->buffer[index_]; }
        Cursor& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(Sentinel) const { return index_ < list_->size; }

    private:
        List* list_;
        int index_ = 0;
    };
    Cursor<BetterList, T> begin() { return Cursor<BetterList, T>(this); }
    Cursor<const BetterList, const T> begin() const { return Cursor<const BetterList, const T>(this); }
    Sentinel end() const { return {}; }

private:
    using Buffer = std::vector<T>;

    /// One bucket: the free buffers of one length.
    struct BufferPoolNode {
        int bufferLength = 0;
        std::int64_t lastUsedFrame = 0;  // frame of the last lookup that returned this bucket
        std::list<Buffer> bufferPool;
    };

    /// The pool of one element type. It is never destroyed, so lists that outlive static destruction
    /// (globals of other units) can still hand their buffers back.
    struct PoolState {
        int collectIndex = 0;              // round-robin position of the cleaner
        std::int64_t lastCleanFrame = -1;  // the cleaner runs at most once per frame
        std::list<Buffer> _invalidNode;    // emptied list nodes, reused so recycling allocates nothing
        BufferPoolNodeList<std::unique_ptr<BufferPoolNode>> _bufferMap;  // sorted by ascending length
    };

    static PoolState& Pool() {
        static PoolState* pool = new PoolState();
        return *pool;
    }

    int Capacity() const { return static_cast<int>(buffer.size()); }

    void ResizeBuffer(bool bExpand, int min) {
        int minLength = min;
        int desiredLength = min;
        if (bExpand) {
            const int length = Capacity();
            minLength = buffer.empty() ? std::max(min, 32) : std::max({length + 1, 32, min});
            desiredLength = buffer.empty() ? 32 : std::max(2 * length, 32);
            if (desiredLength < min) desiredLength = 2 * std::max(min, 32) / 64 * 64;
        }
        BufferPoolNode& node = GetCachedBufferPoolNode(minLength, desiredLength, !bExpand);
        const bool pooled = !node.bufferPool.empty();
        Buffer grown = pooled ? std::move(node.bufferPool.front()) : Buffer(desiredLength);
        if (pooled)
            Pool()._invalidNode.splice(Pool()._invalidNode.end(), node.bufferPool, node.bufferPool.begin());
        std::move(buffer.begin(), buffer.begin() + size, grown.begin());
        RecycleBuffer(std::move(buffer));
        buffer = std::move(grown);
    }

    /// Strict: the bucket of exactly minLength. Not strict: the shortest bucket of at least minLength that
    /// holds a free buffer. Failing that, the bucket of desiredLength, created when missing.
    static BufferPoolNode& GetCachedBufferPoolNode(int minLength, int desiredLength, bool strict) {
        CleanOldBuffer();
        auto& map = Pool()._bufferMap;
        BufferPoolNode* found = nullptr;
        const int at = LowerBound(minLength);
        if (strict) {
            if (at < map.size && map.buffer[at]->bufferLength == minLength) found = map.buffer[at].get();
        } else {
            for (int i = at; i < map.size && found == nullptr; ++i) {
                if (!map.buffer[i]->bufferPool.empty()) found = map.buffer[i].get();
            }
        }
        if (found == nullptr) found = &BucketOfLength(desiredLength);
        found->lastUsedFrame = platform::Time::FrameCount();
        return *found;
    }

    static void RecycleBuffer(Buffer old) {
        if (old.empty()) return;
        auto& pool = Pool();
        auto& bucket = BucketOfLength(static_cast<int>(old.size())).bufferPool;
        if (pool._invalidNode.empty()) {
            bucket.push_back(std::move(old));
        } else {
            bucket.splice(bucket.end(), pool._invalidNode, pool._invalidNode.begin());
            bucket.back() = std::move(old);
        }
    }

    /// One bucket per frame, round robin: a bucket of a length that is not a power of two and that no
    /// lookup returned for collectCondition frames frees its buffers. Buckets are never removed.
    static void CleanOldBuffer() {
        auto& pool = Pool();
        const std::int64_t frame = platform::Time::FrameCount();
        if (pool.lastCleanFrame == frame) return;
        pool.lastCleanFrame = frame;
        if (pool._bufferMap.size == 0) return;
        if (pool.collectIndex >= pool._bufferMap.size) pool.collectIndex = 0;
        BufferPoolNode& node = *pool._bufferMap.buffer[pool.collectIndex++];
        const bool powerOfTwo = (node.bufferLength & (node.bufferLength - 1)) == 0;
        if (powerOfTwo || frame - node.lastUsedFrame < collectCondition) return;
        for (Buffer& dropped : node.bufferPool)
            dropped = Buffer();
        pool._invalidNode.splice(pool._invalidNode.end(), node.bufferPool);
        node.lastUsedFrame = frame;
    }

    /// Index of the first bucket of at least `length` (the bucket count when there is none).
    static int LowerBound(int length) {
        auto& map = Pool()._bufferMap;
        auto first = map.buffer.begin();
        auto found = std::lower_bound(first, first + map.size, length,
                                      [](const auto& node, int key) { return node->bufferLength < key; });
        return static_cast<int>(found - first);
    }

    static BufferPoolNode& BucketOfLength(int length) {
        auto& map = Pool()._bufferMap;
        const int at = LowerBound(length);
        if (at < map.size && map.buffer[at]->bufferLength == length) return *map.buffer[at];
        auto node = std::make_unique<BufferPoolNode>();
        node->bufferLength = length;
        node->lastUsedFrame = platform::Time::FrameCount();
        BufferPoolNode& created = *node;
        map.Insert(at, std::move(node));
        return created;
    }
};

}  // namespace QZFramework
