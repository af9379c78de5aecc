#pragma once
// Ids for objects that have a GPU copy (meshes, textures), and the ids of those destroyed since the
// renderer last asked, so it can free their copies on its own thread of control.
#include <cstdint>
#include <vector>

namespace platform {

class GpuObjectIds {
public:
    /// A new id, never 0 and never reused.
    std::uint64_t Next() { return ++last_; }
    void Release(std::uint64_t id) { released_.push_back(id); }
    std::vector<std::uint64_t> TakeReleased() {
        std::vector<std::uint64_t> ids;
        ids.swap(released_);
        return ids;
    }

private:
    std::uint64_t last_ = 0;
    std::vector<std::uint64_t> released_;
};

}  // namespace platform
