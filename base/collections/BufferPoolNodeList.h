#pragma once
// The minimal growable array that holds the buffer pool's buckets. It exists apart from BetterList so the
// pool's own bookkeeping never goes through the pool it keeps.
#include <algorithm>
#include <utility>
#include <vector>

namespace QZFramework {

template <class T>
class BufferPoolNodeList {
public:
    /// Backing array; its length is the capacity, slots from `size` on are unused.
    std::vector<T> buffer;
    /// Number of used slots.
    int size = 0;

    void Add(T item) {
        if (size == static_cast<int>(buffer.size())) Grow();
        buffer[size++] = std::move(item);
    }

    /// 0 <= index < size shifts the tail right by one; any other index appends.
    void Insert(int index, T item) {
        if (index < 0 || index >= size) {
            Add(std::move(item));
            return;
        }
        if (size == static_cast<int>(buffer.size())) Grow();
        std::move_backward(buffer.begin() + index, buffer.begin() + size, buffer.begin() + size + 1);
        buffer[index] = std::move(item);
        ++size;
    }

    int Count() const { return size; }

private:
    void Grow() {
        std::vector<T> grown(buffer.empty() ? 4 : buffer.size() * 2);
        std::move(buffer.begin(), buffer.begin() + size, grown.begin());
        buffer = std::move(grown);
    }
};

}  // namespace QZFramework
