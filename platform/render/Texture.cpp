#include "platform/render/Texture.h"

#include "platform/io/FileBytes.h"
#include "platform/log/Log.h"
#include "platform/render/GpuObjectIds.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// Never destroyed: shared textures held by statics die after any ordinary static would.
GpuObjectIds& Ids() {
    static auto* ids = new GpuObjectIds();
    return *ids;
}

}  // namespace

Texture::Texture(int width, int height) : id_(Ids().Next()) {
    picture_.Width = width;
    picture_.Height = height;
    picture_.Pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    dirtyEnd_ = height;
}

Texture::Texture(Picture picture) : picture_(std::move(picture)), id_(Ids().Next()) {
    dirtyEnd_ = picture_.Height;
}

Texture::~Texture() {
    Ids().Release(id_);
}

void Texture::Write(int x, int y, int width, int height, const std::uint8_t* rgba) {
    for (int row = 0; row < height; ++row)
        std::memcpy(&picture_.Pixels[(static_cast<std::size_t>(y + row) * picture_.Width + x) * 4],
                    rgba + static_cast<std::size_t>(row) * width * 4, static_cast<std::size_t>(width) * 4);
    if (dirtyFirst_ == dirtyEnd_) {
        dirtyFirst_ = y;
        dirtyEnd_ = y + height;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, y);
        dirtyEnd_ = std::max(dirtyEnd_, y + height);
    }
    ++version_;
}

void Texture::TakeDirtyRows(int& outFirst, int& outEnd) {
    outFirst = dirtyFirst_;
    outEnd = dirtyEnd_;
    dirtyFirst_ = dirtyEnd_ = 0;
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
