#pragma once
// A picture the GPU samples, rows from the top, in RGBA8 or as one alpha byte per pixel (glyph coverage,
// sampled as white with that alpha). The pixels live on the CPU only until the renderer uploads them:
// a loaded picture is one block, an atlas that grows glyph by glyph or sprite by sprite a block per
// write, and each block is freed once the GPU holds it. When the renderer closes, it reads every live
// texture back (Restore), so a window opened later draws the same pictures.
#include "platform/io/Picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class TextureFormat { Rgba8, Alpha8 };

/// Pixels written to a texture that the GPU does not have yet.
struct TextureBlock {
    int X = 0, Y = 0, Width = 0, Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width * Height pixels in the texture's format
};

class Texture {
public:
    /// A texture of the given size whose pixels are unwritten: draw only what was written.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8);
    explicit Texture(Picture picture);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Makes the texture taller (an atlas that fills up); its pixels stay where they are.
    void SetHeight(int height) { height_ = height; }
    TextureFormat Format() const { return format_; }
    int BytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }
    /// Writes a block of rows (in the texture's format) at (x, y) from the top-left corner; it must fit.
    void Write(int x, int y, int width, int height, const std::uint8_t* pixels);
    /// Linear filtering (smooth) or nearest.
    bool Smooth = true;

    std::uint64_t Id() const { return id_; }
    /// Whether blocks wait for the renderer.
    bool HasPending() const { return !pending_.empty(); }
    /// The blocks written since the renderer last took them, oldest first.
    std::vector<TextureBlock> TakePending();
    /// The picture's top rows, as many as the pixels hold (read back from a GPU copy that is going away),
    /// to be uploaded again before any block still pending.
    void Restore(std::vector<std::uint8_t> pixels);

    /// The live texture with this id, or null.
    static Texture* Find(std::uint64_t id);
    /// Ids of textures destroyed since the last call.
    static std::vector<std::uint64_t> TakeReleasedIds();
    /// Loads a PNG (or another format Picture decodes); null with a log line.
    static std::shared_ptr<Texture> LoadFile(const std::string& file);

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::uint64_t id_;
    std::vector<TextureBlock> pending_;
};

}  // namespace platform
