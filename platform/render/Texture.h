#pragma once
// A picture the GPU samples: RGBA8 pixels, rows from the top, uploaded when first drawn and again after
// each change (a changed region only, for atlases that grow glyph by glyph).
#include "platform/io/Picture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Texture {
public:
    Texture(int width, int height);
    explicit Texture(Picture picture);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return picture_.Width; }
    int Height() const { return picture_.Height; }
    const std::uint8_t* Pixels() const { return picture_.Pixels.data(); }
    /// Writes a block of RGBA rows at (x, y) from the top-left corner; the block must fit.
    void Write(int x, int y, int width, int height, const std::uint8_t* rgba);
    /// Linear filtering (smooth) or nearest.
    bool Smooth = true;

    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    /// Rows changed since the GPU copy was last refreshed, as [first, end); empty when none.
    void TakeDirtyRows(int& outFirst, int& outEnd);

    /// Ids of textures destroyed since the last call.
    static std::vector<std::uint64_t> TakeReleasedIds();
    /// Loads a PNG (or another format Picture decodes); null with a log line.
    static std::shared_ptr<Texture> LoadFile(const std::string& file);

private:
    Picture picture_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    int dirtyFirst_ = 0;
    int dirtyEnd_ = 0;
};

}  // namespace platform
