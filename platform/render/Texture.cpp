/*
 * Pixels for the GPU wait here as a queue of blocks in each texture, oldest first, until
 * TakePending empties it. A process-wide table maps ids to live textures: the constructors enter
 * themselves, the destructor takes the entry out and passes the id to a released list, so GPU
 * copies can be dropped after the object is gone. LoadFile ends in the constructor that queues the
 * whole picture as one block.
 */
#include "platform/render/Texture.h"

#include "platform/io/FileBytes.h"
#include "platform/log/Log.h"
#include "platform/render/GpuObjectIds.h"

#include <unordered_map>
#include <utility>

namespace platform {
namespace {

// Never destroyed: shared textures held by statics die after any ordinary static would.
GpuObjectIds& Ids() {
    static auto* ids = new GpuObjectIds();
    return *ids;
}

std::unordered_map<std::uint64_t, Texture*>& Live() {
    static auto* live = new std::unordered_map<std::uint64_t, Texture*>();
    return *live;
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format), id_(Ids().Next()) {
    Live().emplace(id_, this);
}

Texture::Texture(Picture picture)
    : width_(picture.Width), height_(picture.Height), format_(TextureFormat::Rgba8), id_(Ids().Next()) {
    Live().emplace(id_, this);
    pending_.push_back({0, 0, width_, height_, std::move(picture.Pixels)});
}

Texture::~Texture() {
    // The entry goes before the members do, so Find cannot hand out a texture that is being
    // destroyed.
    Live().erase(id_);
    Ids().Release(id_);
}

void Texture::Write(int x, int y, int width, int height, const std::uint8_t* pixels) {
    // Widened before multiplying, so a large block does not overflow int.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(BytesPerPixel());
    pending_.push_back({x, y, width, height, std::vector<std::uint8_t>(pixels, pixels + bytes)});
}

std::vector<TextureBlock> Texture::TakePending() {
    return std::exchange(pending_, {});
}

// The row count comes from the pixels, not from height_, since SetHeight may have run after the
// copy was made: 524288 bytes at 1024 one-byte pixels a row are 512 rows.
void Texture::Restore(std::vector<std::uint8_t> pixels) {
    // Blocks written after the last upload still go on top.
    const int rows = int(pixels.size() / (std::size_t(width_) * std::size_t(BytesPerPixel())));
    pending_.insert(pending_.begin(), {0, 0, width_, rows, std::move(pixels)});
}

Texture* Texture::Find(std::uint64_t id) {
    const auto found = Live().find(id);
    return found == Live().end() ? nullptr : found->second;
}

std::vector<std::uint64_t> Texture::TakeReleasedIds() {
    return Ids().TakeReleased();
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    std::optional<std::vector<std::uint8_t>> bytes = FileBytes::ReadAll(file);
    if (!bytes) {
        Log::Error("Texture {}: cannot be read", file);
        return nullptr;
    }
    std::optional<Picture> picture = Picture::Decode(*bytes);
    if (!picture) {
        Log::Error("Texture {}: not a picture", file);
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*picture));
}

}  // namespace platform
