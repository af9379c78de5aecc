/*
 * Turns delimited text into numbers, walks node paths, deletes and moves folders, tests
 * rectangles, reworks pictures and wires press feedback to nodes. The methods are static and
 * several lean on each other: the number readers go through Split and Parse, MoveDirectory ends in
 * DeleteDirectory, Scale calls Resize, and TrimCustom measures with GetTrimMaxValue before it
 * crops. The pixel code relies on one layout: four bytes per pixel with alpha last, rows following
 * each other without padding. Unreadable numbers and failed folder work are logged and answered
 * with 0 or false, so callers must look at the result. The press feedback outlives its call,
 * because its callbacks run on later pointer and tween events.
 */
#include "base/extensions/Extensions.h"

#include "base/extensions/PointerEventListener.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCamera.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using platform::Log;
using platform::Picture;

namespace ContainerCoreMain {
namespace {

// The parts are views into text, so they must not outlive it. Empty parts are kept: "a,,b" gives
// "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char delimiter) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(delimiter, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole trimmed part has to be a number: "12px" fails, and so does "3.5" read as an int or a
// value too large for Number.
template <class Number>
Number Parse(std::string_view part) {
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are stripped here;
    // part itself stays whole for the log message.
    std::string_view trimmed = part;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front())))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
        trimmed.remove_suffix(1);
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
    Number value{};
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // from_chars stops at the first character it cannot use, so comparing end with the end of the
    // text is what rejects trailing characters.
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) {
        Log::Error("\"{}\" is not a number", part);
        return Number{};
    }
    return value;
}

// Only the first character of a text delimiter counts and an empty one means a comma. With "; "
// the text is split at ';' and Parse strips the space left over.
char FirstOf(std::string_view delimiter) {
    return delimiter.empty() ? ',' : delimiter.front();
}

// Clear means alpha exactly 0 in every pixel, whatever the colour bytes hold. The row is widened
// to size_t before multiplying so that the offset of a large picture does not overflow int.
bool RowIsClear(const Picture& image, int row) {
    for (int x = 0; x < image.Width; ++x)
        if (image.Pixels[(static_cast<std::size_t>(row) * image.Width + x) * 4 + 3] != 0) return false;
    return true;
}

bool ColumnIsClear(const Picture& image, int column) {
    for (int y = 0; y < image.Height; ++y)
        if (image.Pixels[(static_cast<std::size_t>(y) * image.Width + column) * 4 + 3] != 0) return false;
    return true;
}

// The block of image from (x, y) (rows from the top) of width × height, all inside image.
Picture Crop(const Picture& image, int x, int y, int width, int height) {
    // Width and height may be 0, which gives a picture without pixels. The copy goes row by row
    // because a row of image is usually longer than one of the result.
    Picture result{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int row = 0; row < height; ++row)
        std::copy_n(image.Pixels.begin() + ((static_cast<std::size_t>(y + row) * image.Width + x) * 4),
                    static_cast<std::size_t>(width) * 4,
                    result.Pixels.begin() + static_cast<std::size_t>(row) * width * 4);
    return result;
}

}  // namespace

// The result has one value per part, so positions are kept: "1, x,2.5" gives 1, 0 and 2.5, and an
// empty text gives a single 0 with an error logged.
std::vector<float> Extensions::ToFloatArray(std::string_view text, char delimiter) {
    std::vector<float> values;
    for (std::string_view part : Split(text, delimiter))
        values.push_back(Parse<float>(part));
    return values;
}

std::vector<float> Extensions::ToFloatArray(std::string_view text, std::string_view delimiter) {
    return ToFloatArray(text, FirstOf(delimiter));
}

std::vector<int> Extensions::ToIntArray(std::string_view text, char delimiter) {
    std::vector<int> values;
    for (std::string_view part : Split(text, delimiter)) {
        Log::Info("===>{}    with {}", part, delimiter);
        values.push_back(Parse<int>(part));
    }
    return values;
}

std::vector<int> Extensions::ToIntArray(std::string_view text, std::string_view delimiter) {
    return ToIntArray(text, FirstOf(delimiter));
}

// Climbs from node to its root, putting each parent's name in front. Without the leading slash the
// result suits FindByHierarchyPath, which returns this same node only if no earlier root or
// sibling shares a name on the path and no name contains "/".
std::string Extensions::GetHierarchyPath(const platform::Node& node, bool leadingSlash) {
    std::string path = node.Name();
    for (const platform::Node* parent = node.Parent(); parent; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return leadingSlash ? "/" + path : path;
}

// The first match is taken at each level and there is no backtracking: if two roots share a name,
// only the first one is searched for the rest of the path.
platform::Node* Extensions::FindByHierarchyPath(std::string_view path) {
    if (path.empty()) return nullptr;
    std::vector<std::string_view> parts = Split(path, '/');
    platform::Node* node = nullptr;
    for (platform::Node* root : platform::SceneManager::ActiveScene().Roots()) {
        if (root->Name() == parts.front()) {
            node = root;
            break;
        }
    }
    // Starts at 1 because part 0 was matched against the roots. A level without a match sets node
    // to null, which ends the loop and becomes the result.
    for (std::size_t i = 1; node && i < parts.size(); ++i) {
        platform::Node* next = nullptr;
        for (int c = 0; c < node->ChildCount() && !next; ++c)
            if (node->GetChild(c)->Name() == parts[i]) next = node->GetChild(c);
        node = next;
    }
    return node;
}

// A folder that does not exist counts as deleted, since remove_all reports no error for it.
bool Extensions::DeleteDirectory(const std::string& dir) {
    std::error_code error;
    // Read-only files and folders are made writable first, as deleting them needs.
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // Setting permissions follows symbolic links, so links are skipped to keep files outside
        // the folder unchanged. A failure here is ignored because remove_all below decides the
        // outcome.
        if (!it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    // A listing that broke off is no reason to stop: the deletion is still tried and reports its
    // own error.
    error.clear();
    fs::remove_all(dir, error);
    if (error) {
        Log::Error("Cannot delete the folder {}: {}", dir, error.message());
        return false;
    }
    return true;
}

// The paths are taken by value because trailing backslashes and spaces are cut from them before
// use.
bool Extensions::MoveDirectory(std::string source, std::string target) {
    auto trim = [](std::string& path) {
        while (!path.empty() && (path.back() == '\\' || path.back() == ' '))
            path.pop_back();
    };
    trim(source);
    trim(target);
    std::error_code error;
    // All files are listed before the first move, as changing a tree while iterating over it gives
    // unpredictable listings. Grouping by folder lets each target folder be created once. Folders
    // that directly hold no files get no entry and so are not created for their own sake.
    std::map<fs::path, std::vector<fs::path>> filesByFolder;
    for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_directory(kindError)) filesByFolder[it->path().parent_path()].push_back(it->path());
    }
    if (error) {
        Log::Error("Cannot list {}: {}", source, error.message());
        return false;
    }
    bool allMoved = true;
    for (const auto& [folder, files] : filesByFolder) {
        // The path below source is kept: with source "a" and target "t", the file "a/b/f" goes to
        // "t/b/f".
        fs::path destFolder = fs::path(target) / folder.lexically_relative(source);
        fs::create_directories(destFolder, error);
        for (const fs::path& file : files) {
            fs::path dest = destFolder / file.filename();
            // If creating the folder failed, error is still set here, so the first file is skipped
            // and logged with that cause. Clearing error afterwards lets the remaining files be
            // tried, each reporting its own failure.
            if (!error) fs::remove(dest, error);
            if (!error) fs::rename(file, dest, error);
            if (error) {
                Log::Error("Cannot move {} to {}: {}", file.string(), dest.string(), error.message());
                allMoved = false;
                error.clear();
            }
        }
    }
    // One failed move keeps source with whatever is still in it; files already moved stay in
    // target.
    return allMoved && DeleteDirectory(source);
}

// std::tm counts years from 1900 and months from 0, hence the additions. The two-digit padding
// keeps the fields at fixed places, so with four-digit years the texts sort by time.
std::string Extensions::GetMossaDateString(const std::tm& time) {
    return fmt::format("{}{:02}{:02}{:02}{:02}{:02}", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                       time.tm_hour, time.tm_min, time.tm_sec);
}

// The ranges 0 to 10 and 6 to 20 give start 6 and size 4. Ranges that do not meet, such as 0 to 2
// and 5 to 8, give size -3, so a caller has to check for a positive width and height.
platform::Rect Extensions::IntersectionWith(const platform::Rect& rect, const platform::Rect& other) {
    float xMin = std::max(rect.XMin(), other.XMin()), yMin = std::max(rect.YMin(), other.YMin());
    float xMax = std::min(rect.XMax(), other.XMax()), yMax = std::min(rect.YMax(), other.YMax());
    return platform::Rect{xMin, yMin, xMax - xMin, yMax - yMin};
}

int Extensions::CountCornersVisibleFrom(platform::RectTransform& rectTransform,
                                        const platform::ScreenCamera& camera) {
    platform::Rect screen{0, 0, static_cast<float>(platform::Device::ScreenWidth()),
                          static_cast<float>(platform::Device::ScreenHeight())};
    int visible = 0;
    for (const platform::Vector3& corner : rectTransform.GetWorldCorners()) {
        platform::Vector3 point = camera.WorldToScreenPoint(corner);
        if (screen.Contains(platform::Vector2(point.x, point.y))) ++visible;
    }
    return visible;
}

// Four is the number of corners of the rectangle, so all of them must lie on the screen.
bool Extensions::IsFullyVisibleFrom(platform::RectTransform& rectTransform,
                                    const platform::ScreenCamera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

bool Extensions::IsVisibleFrom(platform::RectTransform& rectTransform, const platform::ScreenCamera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

// value & (value - 1) clears the lowest set bit, so nothing remains if it was the only one: 8 & 7
// is 0, while 12 & 11 is 8. Note that 1 is answered with false.
bool Extensions::IsPowerOfTwo(int value) {
    return value > 1 && (value & (value - 1)) == 0;
}

bool Extensions::IsPowerOfFour(int value) {
    return value > 0 && value % 4 == 0;
}

// The result is as long as list, so indices correspond. The pointer form of any_cast gives null
// instead of throwing when an entry is empty or holds another type.
std::vector<std::optional<Picture>> Extensions::ToTextureArray(const std::vector<std::any>& list) {
    std::vector<std::optional<Picture>> pictures;
    pictures.reserve(list.size());
    for (const std::any& entry : list) {
        const auto* picture = std::any_cast<Picture>(&entry);
        pictures.push_back(picture ? std::optional<Picture>(*picture) : std::nullopt);
    }
    return pictures;
}

std::vector<std::uint8_t> Extensions::SafeEncodePNG(const Picture& image) {
    Picture plain{image.Width, image.Height, image.Pixels};
    return plain.EncodePng();
}

Picture Extensions::Scale(const Picture& image, float scale) {
    if (scale > 1) Log::Error("Error scale");
    if (scale >= 1) return image;
    // The sizes are truncated: 5 pixels at 0.5 become 2, and a side that falls below one pixel
    // becomes 0. Resize gives nothing only for a null picture, which cannot happen here.
    std::optional<Picture> scaled =
        Resize(&image, static_cast<int>(image.Width * scale), static_cast<int>(image.Height * scale));
    return scaled ? std::move(*scaled) : Picture{};
}

// Negative sizes count as 0. A source without pixels yields a picture of the requested size with
// all bytes 0; only a null image yields nothing.
std::optional<Picture> Extensions::Resize(const Picture* image, int width, int height) {
    if (!image) return std::nullopt;
    width = std::max(width, 0);
    height = std::max(height, 0);
    Picture result{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    if (image->Width == 0 || image->Height == 0) return result;
    // Neighbours beyond an edge are read as the edge pixel, so the blend below needs no special
    // case at the borders.
    auto at = [image](int x, int y, int channel) {
        x = std::clamp(x, 0, image->Width - 1);
        y = std::clamp(y, 0, image->Height - 1);
        return static_cast<float>(
            image->Pixels[(static_cast<std::size_t>(y) * image->Width + x) * 4 + channel]);
    };
    for (int y = 0; y < height; ++y) {
        // Pixel centres are mapped onto each other, which the two halves account for. Shrinking 4
        // rows to 2 puts row 0 at 0.5 * 4 / 2 - 0.5 = 0.5, an even mix of source rows 0 and 1.
        float sy = (y + 0.5f) * image->Height / height - 0.5f;
        // Enlarging gives positions below 0, such as -0.25. floor makes that -1 with a fraction of
        // 0.75, where a plain cast would give 0 and a negative weight.
        int y0 = static_cast<int>(std::floor(sy));
        float fy = sy - y0;
        for (int x = 0; x < width; ++x) {
            float sx = (x + 0.5f) * image->Width / width - 0.5f;
            int x0 = static_cast<int>(std::floor(sx));
            float fx = sx - x0;
            for (int channel = 0; channel < 4; ++channel) {
                // Blends along x in the two neighbouring rows, then between them along y. The
                // weights add up to 1, so the rounded result fits a byte.
                float top = at(x0, y0, channel) * (1 - fx) + at(x0 + 1, y0, channel) * fx;
                float bottom = at(x0, y0 + 1, channel) * (1 - fx) + at(x0 + 1, y0 + 1, channel) * fx;
                result.Pixels[(static_cast<std::size_t>(y) * width + x) * 4 + channel] =
                    static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return result;
}

std::optional<Picture> Extensions::CreateTextureFromAtlas(const Picture& atlas, const platform::Rect& rect,
                                                          int fullWidth, int fullHeight) {
    int width = std::min(static_cast<int>(rect.Width), fullWidth);
    // The inner max keeps the upper bound from dropping below 0, as std::clamp requires its bounds
    // in order.
    int height = std::clamp(static_cast<int>(rect.Height), 0, std::max(fullHeight, 0));
    if (width <= 0 || height == 0) return std::nullopt;
    // The atlas may be smaller than fullWidth × fullHeight claims: never read past its pixels.
    int maxColumn = std::min(fullWidth, atlas.Width) - 1, maxRow = std::min(fullHeight, atlas.Height) - 1;
    if (maxColumn < 0 || maxRow < 0) return std::nullopt;
    Picture result{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        // Positions outside repeat the nearest edge pixel: with rect.X 6, width 4 and maxColumn 7,
        // the columns read are 6, 7, 7 and 7.
        int row = std::clamp(static_cast<int>(rect.Y) + y, 0, maxRow);
        for (int x = 0; x < width; ++x) {
            int column = std::clamp(static_cast<int>(rect.X) + x, 0, maxColumn);
            std::copy_n(atlas.Pixels.begin() + (static_cast<std::size_t>(row) * atlas.Width + column) * 4, 4,
                        result.Pixels.begin() + (static_cast<std::size_t>(y) * width + x) * 4);
        }
    }
    return result;
}

// isRotate swaps the picture's sides for the aspect, so the returned rectangle has the proportions
// of the picture turned by a quarter.
platform::Rect Extensions::BestFit(const Picture& image, float width, float height, float scale,
                                   bool isRotate) {
    float aspect = isRotate ? static_cast<float>(image.Height) / image.Width
                            : static_cast<float>(image.Width) / image.Height;
    float w = 0, h = 0;
    // If the area is relatively wider than the picture, height is the limit, otherwise width is. A
    // 200 × 100 picture in 300 × 100 at scale 1 becomes 200 × 100 at x 50; in 100 × 100 it becomes
    // 100 × 50 at y 25. A width or height of 0 leaves the size to the other one.
    if (width <= 0 || (height > 0 && width / height >= aspect)) {
        h = height * scale;
        w = h * aspect;
    } else {
        w = width * scale;
        h = w / aspect;
    }
    return platform::Rect{(width - w) / 2, (height - h) / 2, w, h};
}

Picture Extensions::TrimCustom(const Picture& image, int up, int down, int left, int right) {
    std::array<int, 4> margins{};
    // The margins cost a scan of the pixels, so they are measured only when at least one side asks
    // for them.
    if (up == -1 || down == -1 || left == -1 || right == -1) margins = GetTrimMaxValue(image);
    auto side = [](int asked, int margin, int limit) {
        return std::clamp(asked == -1 ? margin : asked, 0, limit);
    };
    // up and left are settled first, and down and right may take only what is left, which keeps
    // Crop inside the picture. With height 10, up 7 and down 6, down becomes 3 and no rows remain.
    up = side(up, margins[0], image.Height);
    down = side(down, margins[1], image.Height - up);
    left = side(left, margins[2], image.Width);
    right = side(right, margins[3], image.Width - left);
    return Crop(image, left, up, image.Width - left - right, image.Height - up - down);
}

// Each side is measured on its own, so a fully transparent picture reports its whole height for
// both top and bottom and its whole width for both left and right. Subtracting opposite margins
// without a limit would then go negative.
std::array<int, 4> Extensions::GetTrimMaxValue(const Picture& image) {
    std::array<int, 4> margins{};
    while (margins[0] < image.Height && RowIsClear(image, margins[0]))
        ++margins[0];
    while (margins[1] < image.Height && RowIsClear(image, image.Height - 1 - margins[1]))
        ++margins[1];
    while (margins[2] < image.Width && ColumnIsClear(image, margins[2]))
        ++margins[2];
    while (margins[3] < image.Width && ColumnIsClear(image, image.Width - 1 - margins[3]))
        ++margins[3];
    return margins;
}

// Assigns both OnDown and OnUp of the node's listener, replacing what they held. All nodes share
// one tween id, which is how a release can tell that a press animation is running.
void Extensions::OnUpClick(platform::Node& node, ClickCallback onClick, bool doScale) {
    static const char* const kPressTween = "common_button_rotate";
    PointerEventListener& listener = PointerEventListener::Get(node);
    listener.OnDown = [doScale](platform::Node& pressed, platform::PointerEventData&) {
        if (doScale)
            platform::NodeTweens::Scale(pressed, 0.8f, 0.1f)
                .SetEase(platform::Ease::InBack)
                .SetId(kPressTween);
    };
    listener.OnUp = [onClick = std::move(onClick)](platform::Node& released,
                                                   platform::PointerEventData& eventData) {
        platform::Handle<platform::Node> target = &released;
        // Runs even when doScale is false, because the click is delivered from this tween's
        // completion, after 0.1 s of delay and 0.1 s of growing.
        platform::NodeTweens::Scale(released, 1.0f, 0.1f)
            .SetEase(platform::Ease::OutBack)
            .SetDelay(0.1f)
            .SetId(kPressTween)
            .OnComplete([target, onClick, eventData] {
                // The node may be gone by the time the tween completes, so it is looked up through
                // the handle again. eventData was captured by value because OnUp has long
                // returned.
                platform::Node* node = target.Get();
                if (node && onClick && !platform::Tweens::IsTweening(kPressTween)) onClick(*node, eventData);
            });
    };
}

}  // namespace ContainerCoreMain
