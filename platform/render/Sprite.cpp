/*
 * Turns pictures into sprites, packing small ones into shared atlas pages and giving large ones a
 * texture of their own. FromPicture tries the existing pages in order, adds a page when none has
 * room, then writes the framed pixels. The loader registered here decodes PNG files into it, and
 * sprites share ownership of their atlas.
 */
#include "platform/render/Sprite.h"

#include "platform/io/FileBytes.h"
#include "platform/io/Picture.h"
#include "platform/log/Log.h"
#include "platform/render/AtlasPacker.h"
#include "platform/res/Resources.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Width of every page and the greatest height one may grow to.
constexpr int kPageSize = 1024;
// Pages start short and grow as they fill: the driver keeps all of a texture, used or not.
constexpr int kFirstPageHeight = 256;

struct Page {
    std::shared_ptr<Texture> Atlas = std::make_shared<Texture>(kPageSize, kFirstPageHeight);
    AtlasPacker Packer{kPageSize, kFirstPageHeight, 2};
};

// Doubles the page height from 256 to 512 to 1024 until the picture fits, keeping packer and
// texture at the same height. False means the page is full at its greatest height.
bool Place(Page& page, int width, int height, int& outX, int& outY) {
    while (!page.Packer.Place(width, height, outX, outY)) {
        if (page.Packer.Height() >= kPageSize) return false;
        page.Packer.SetHeight(page.Packer.Height() * 2);
        page.Atlas->SetHeight(page.Packer.Height());
    }
    return true;
}

std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

}  // namespace

// Computed from the atlas's present size, so don't keep the result: Y 128 gives v 0.5 on a page
// 256 high, but 0.25 once it has grown to 512.
void Sprite::UvRect(float& outU0, float& outV0, float& outU1, float& outV1) const {
    float w = static_cast<float>(Atlas->Width()), h = static_cast<float>(Atlas->Height());
    outU0 = static_cast<float>(X) / w;
    outV0 = static_cast<float>(Y) / h;
    outU1 = static_cast<float>(X + Width) / w;
    outV1 = static_cast<float>(Y + Height) / h;
}

std::shared_ptr<Sprite> Sprite::FromPicture(const Picture& picture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Width = picture.Width;
    sprite->Height = picture.Height;
    // A side of exactly 512 still goes to a page.
    if (picture.Width > kPageSize / 2 || picture.Height > kPageSize / 2) {
        sprite->Atlas = std::make_shared<Texture>(picture);  // a large picture gets its own texture
        return sprite;
    }
    // Each sprite is framed by a copy of its edge pixels, so smooth sampling at its border never
    // blends in a neighbour or the empty atlas.
    int width = picture.Width + 2, height = picture.Height + 2;
    int x = 0, y = 0;
    for (Page& page : Pages())
        if (Place(page, width, height, x, y)) {
            sprite->Atlas = page.Atlas;
            break;
        }
    if (!sprite->Atlas) {
        Page& page = Pages().emplace_back();
        // The framed picture is at most 514 on a side, well within the 1024 a new page can reach.
        Place(page, width, height, x, y);
        sprite->Atlas = page.Atlas;
    }
    std::vector<std::uint8_t> framed(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // Maps framed pixels to source pixels, repeating the edges: for a picture 4 wide,
            // columns 0 to 5 read 0, 0, 1, 2, 3, 3.
            int sx = std::clamp(column - 1, 0, picture.Width - 1),
                sy = std::clamp(row - 1, 0, picture.Height - 1);
            std::memcpy(&framed[(static_cast<std::size_t>(row) * width + column) * 4],
                        &picture.Pixels[(static_cast<std::size_t>(sy) * picture.Width + sx) * 4], 4);
        }
    sprite->Atlas->Write(x, y, width, height, framed.data());
    // Steps past the frame, so the sprite's rectangle covers only the real picture.
    sprite->X = x + 1;
    sprite->Y = y + 1;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Find(const std::string& path) {
    // Lets Find work even when nothing has registered the loader yet.
    RegisterLoader();
    return Resources::Load<Sprite>(path);
}

void Sprite::RegisterLoader() {
    static const bool registered = [] {
        Resources::RegisterLoader<Sprite>(
            {".png"}, [](const std::filesystem::path& file) -> std::shared_ptr<Sprite> {
                std::optional<std::vector<std::uint8_t>> bytes = FileBytes::ReadAll(file);
                std::optional<Picture> picture = bytes ? Picture::Decode(*bytes) : std::nullopt;
                if (!picture) {
                    Log::Error("Sprite {}: not a readable picture", file.string());
                    return nullptr;
                }
                return FromPicture(*picture);
            });
        // The same extension serves two types; the type asked for in Load decides between a sprite
        // and a plain texture.
        Resources::RegisterLoader<Texture>(
            {".png"}, [](const std::filesystem::path& file) { return Texture::LoadFile(file.string()); });
        // Gives images their sprite's size by loading the sprite; an empty path or a failed load
        // gives no size.
        Image::SetSpriteSizeProvider([](const std::string& path) -> std::optional<Vector2> {
            if (path.empty()) return std::nullopt;
            std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
            if (!sprite) return std::nullopt;
            return sprite->Size();
        });
        return true;
    }();
    (void)registered;
}

}  // namespace platform
