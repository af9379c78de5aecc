/*
 * Pins down the results and edge cases of a set of static helpers for collections, text, node
 * paths, rectangles, pictures, folders and press feedback. Most tests are plain calls with literal
 * expectations. The picture tests use generated sprites whose colours store each pixel's own
 * position, so a crop reveals where it was taken from. The path and press tests use the global
 * scene and clock, so they shut the scene down before and after, and the press test also resets
 * the clock for whatever runs next.
 */
#include "base/extensions/Extensions.h"
#include "base/extensions/PointerEventListener.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>

using ContainerCoreMain::Extensions;
using platform::Picture;
using platform::Rect;
namespace fs = std::filesystem;

namespace {

// A picture whose pixel alpha is 255 inside the block (x0, y0)..(x1, y1), rows from the top, else 0;
// red is the column and green the row, so crops can be checked.
Picture Sprite(int width, int height, int x0, int y0, int x1, int y1) {
    // The buffer starts zeroed, so blue stays 0 throughout. Positions are stored in single bytes
    // and stay unambiguous only up to 256 columns and rows.
    Picture image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[3] = (x >= x0 && x <= x1 && y >= y0 && y <= y1) ? 255 : 0;
        }
    return image;
}

// Reads back the source column and row that Sprite stored in a pixel, so for a crop it tells which
// original pixel landed at (x, y).
std::pair<int, int> ColumnRowAt(const Picture& image, int x, int y) {
    const std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1]};
}

}  // namespace

TEST(ExtensionsTest, CollectionsAndTexts) {
    std::vector<int> none;
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(Extensions::IsEmpty(none));
    // A null container counts as empty and is not dereferenced.
    EXPECT_TRUE(Extensions::IsEmpty(missing));
    EXPECT_TRUE(Extensions::IsNotEmpty(std::list<int>{1}));

    std::vector<int> values{1, 2, 3, 4, 5};
    // The arguments are start index and count: from index 1, three values.
    EXPECT_EQ(Extensions::SubArray(values, 1, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Extensions::SubArray(values, 4, 3), (std::vector<int>{5})) << "never reads past the end";
    EXPECT_TRUE(Extensions::SubArray(values, 9, 1).empty());

    std::vector<std::string> words{"apple", "avocado", "banana", "blueberry", "cherry"};
    std::vector<std::string> firsts;
    // The key is the first letter and the first word of each key wins, so avocado and blueberry
    // drop out while the order stays.
    for (const std::string& word : Extensions::DistinctBy(words, [](const std::string& w) { return w[0]; }))
        firsts.push_back(word);
    EXPECT_EQ(firsts, (std::vector<std::string>{"apple", "banana", "cherry"}));

    platform::LogCapture log;
    EXPECT_EQ(Extensions::ToIntArray("1|-2|3", "|"), (std::vector<int>{1, -2, 3}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "===>-2    with |"));
    // The blank before 2 is tolerated. The unreadable piece becomes 0 and keeps its place, so
    // later indexes would not shift, and it is logged as an error.
    EXPECT_EQ(Extensions::ToFloatArray("1.5, 2,x", ','), (std::vector<float>{1.5f, 2, 0}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"x\" is not a number"));

    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so these values mean January 2024. The expected
    // text pads each part with zeros to a fixed width.
    time.tm_year = 2024 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 8;
    time.tm_sec = 9;
    EXPECT_EQ(Extensions::GetMossaDateString(time), "20240105070809");

    // 1 is refused here although it equals two to the power of zero.
    EXPECT_FALSE(Extensions::IsPowerOfTwo(1));
    EXPECT_TRUE(Extensions::IsPowerOfTwo(2));
    EXPECT_FALSE(Extensions::IsPowerOfTwo(6));
    EXPECT_FALSE(Extensions::IsPowerOfTwo(-8));
    // Despite the name, 12 passes, so callers must not take a true result to mean 1, 4, 16 and so
    // on. Zero is refused.
    EXPECT_TRUE(Extensions::IsPowerOfFour(12));
    EXPECT_FALSE(Extensions::IsPowerOfFour(0));
}

TEST(ExtensionsTest, HierarchyPathsRoundTrip) {
    // Path lookup starts at the scene roots, so nodes left by an earlier test could be found by
    // mistake.
    platform::SceneManager::Shutdown();
    platform::Node* root = platform::Node::Create("Canvas");
    platform::Node::Create("Other", root);
    platform::Node* button = platform::Node::Create("Button", platform::Node::Create("Panel", root));
    EXPECT_EQ(Extensions::GetHierarchyPath(*button), "Canvas/Panel/Button");
    EXPECT_EQ(Extensions::GetHierarchyPath(*button, true), "/Canvas/Panel/Button");
    EXPECT_EQ(Extensions::FindByHierarchyPath(Extensions::GetHierarchyPath(*button)), button);
    // Only the form without a leading slash can be looked up again; the slashed form finds
    // nothing.
    EXPECT_EQ(Extensions::FindByHierarchyPath("/Canvas/Panel/Button"), nullptr);
    EXPECT_EQ(Extensions::FindByHierarchyPath("Canvas/Button"), nullptr) << "only direct children";
    EXPECT_EQ(Extensions::FindByHierarchyPath(""), nullptr);
    platform::SceneManager::Shutdown();
}

TEST(ExtensionsTest, RectanglesAndFits) {
    // A Rect is x, y, width, height. Across, 5 to 15 is cut at 10, leaving width 5; down, 2 to 6
    // lies wholly inside, so height 4 stays.
    Rect cut = Extensions::IntersectionWith({0, 0, 10, 10}, {5, 2, 10, 4});
    EXPECT_EQ(cut, (Rect{5, 2, 5, 4}));
    Picture wide{200, 100, {}};
    // The scale is the smaller of 100/200 and 100/100, giving 100 x 50, centred at y = (100 - 50)
    // / 2 = 25. Only the picture's size matters, so it has no pixels.
    EXPECT_EQ(Extensions::BestFit(wide, 100, 100, 1, false), (Rect{0, 25, 100, 50}));
    EXPECT_EQ(Extensions::BestFit(wide, 100, 100, 1, true), (Rect{25, 0, 50, 100})) << "rotated: tall";
    // The height alone gives 50/100 = 0.5, doubled by the factor 2 to 1. The 200 x 100 result is
    // centred on a 0 x 50 area, hence x = -100 and y = -25.
    EXPECT_EQ(Extensions::BestFit(wide, 0, 50, 2, false), (Rect{-100, -25, 200, 100}))
        << "no width: fit height";
}

TEST(ExtensionsTest, PictureCropsTrimsAndResizes) {
    Picture sprite = Sprite(6, 5, 1, 2, 3, 3);
    // The clear margins of the 6 x 5 sprite are 1 column left, 2 right, 2 rows above and 1 below
    // the block.
    EXPECT_EQ(Extensions::GetTrimMaxValue(sprite), (std::array<int, 4>{2, 1, 1, 2}));
    std::optional<Picture> decoded = Picture::Decode(Extensions::SafeEncodePNG(sprite));
    ASSERT_TRUE(decoded);
    // The colours under fully transparent pixels have to survive the PNG round trip as well.
    EXPECT_EQ(decoded->Pixels, sprite.Pixels);
    std::vector<std::optional<Picture>> kept =
        Extensions::ToTextureArray({std::any(sprite), std::any(7), std::any()});
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_TRUE(kept[0] && kept[0]->Pixels == sprite.Pixels);
    EXPECT_FALSE(kept[1]);
    EXPECT_FALSE(kept[2]);
    // -1 trims a side by its clear margin, while 0 leaves the side alone. The two columns on the
    // right stay, so the width is 6 - 1 = 5 and the height 5 - 2 - 1 = 2.
    Picture trimmed = Extensions::TrimCustom(sprite, -1, -1, -1, 0);
    EXPECT_EQ(trimmed.Width, 5);
    EXPECT_EQ(trimmed.Height, 2);
    EXPECT_EQ(ColumnRowAt(trimmed, 0, 0), std::make_pair(1, 2));
    // A block at -1 matches no pixel, so each side sees the whole picture as margin.
    Picture clear = Extensions::TrimCustom(Sprite(4, 4, -1, -1, -1, -1), -1, -1, -1, -1);
    EXPECT_EQ(clear.Width * clear.Height, 0) << "a fully clear picture trims to nothing, never below";

    Picture atlas = Sprite(8, 8, 0, 0, 7, 7);
    std::optional<Picture> block = Extensions::CreateTextureFromAtlas(atlas, {6, 1, 4, 2}, 8, 8);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Width, 4);
    EXPECT_EQ(ColumnRowAt(*block, 0, 0), std::make_pair(6, 1));
    // The block asks for columns 6 to 9 of an atlas that ends at 7, so its last column repeats
    // column 7. Row 1 + 1 = 2 is still inside.
    EXPECT_EQ(ColumnRowAt(*block, 3, 1), std::make_pair(7, 2)) << "columns clamp to the atlas";
    EXPECT_FALSE(Extensions::CreateTextureFromAtlas(atlas, {0, 0, -2, 2}, 8, 8));
    EXPECT_FALSE(Extensions::CreateTextureFromAtlas(atlas, {0, 0, 2, 0}, 8, 8));
    EXPECT_TRUE(Extensions::CreateTextureFromAtlas(atlas, {0, 0, 4, 4}, 16, 16))
        << "a wrong size never overreads";

    Picture half = Extensions::Scale(atlas, 0.5f);
    EXPECT_EQ(half.Width, 4);
    EXPECT_EQ(half.Height, 4);
    platform::LogCapture log;
    // Enlarging is refused: the picture comes back at its old width and an error is logged.
    EXPECT_EQ(Extensions::Scale(atlas, 2).Width, 8);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Error scale"));
    EXPECT_FALSE(Extensions::Resize(nullptr, 2, 2));
}

TEST(ExtensionsTest, MovingAndDeletingFolders) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "src/a/b");
    std::ofstream(dir / "src/top.txt") << "top";
    std::ofstream(dir / "src/a/b/deep.txt") << "deep";
    fs::create_directories(dir / "dest/a/b");
    // The destination already holds this file, so the move has to merge the folders and replace
    // the old content.
    std::ofstream(dir / "dest/a/b/deep.txt") << "old";
    // A read-only file must not stop the move, nor the deletion further down.
    fs::permissions(dir / "src/top.txt", fs::perms::owner_read);
    // The trailing backslash and blank have to be stripped before the path names a real folder.
    EXPECT_TRUE(Extensions::MoveDirectory((dir / "src").string() + "\\ ", (dir / "dest").string()));
    EXPECT_FALSE(fs::exists(dir / "src"));
    std::ifstream deep(dir / "dest/a/b/deep.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(deep), {}), "deep");
    EXPECT_TRUE(fs::exists(dir / "dest/top.txt"));

    fs::permissions(dir / "dest/top.txt", fs::perms::owner_read);
    EXPECT_TRUE(Extensions::DeleteDirectory((dir / "dest").string()));
    EXPECT_FALSE(fs::exists(dir / "dest"));
}

TEST(ExtensionsTest, PressFeedbackClicksAfterTheScaleUpUnlessAnotherPressAnimates) {
    platform::SceneManager::Shutdown();
    platform::Time::Reset();
    // One frame is 0.01 s, so the frame counts below read as hundredths of a second.
    platform::Time::SetFixedFrameDelta(0.01);
    auto frames = [](int count) {
        for (int i = 0; i < count; ++i)
            platform::Engine::RunFrame(0);
    };
    platform::Node* button = platform::Node::Create("Button");
    platform::Node* other = platform::Node::Create("Other");
    std::vector<std::string> clicks;
    auto record = [&](platform::Node& node, const platform::PointerEventData&) {
        clicks.push_back(node.Name());
    };
    Extensions::OnUpClick(*button, record, true);
    Extensions::OnUpClick(*other, record, true);
    auto& listener = ContainerCoreMain::PointerEventListener::Get(*button);
    platform::PointerEventData pointer;

    // Events go straight to the listener, so no pointer input is simulated. Twelve frames suffice
    // to shrink the button to 0.8.
    listener.OnPointerDown(pointer);
    frames(12);
    EXPECT_NEAR(button->LocalScale().x, 0.8f, 1e-4f);
    listener.OnPointerUp(pointer);
    frames(15);
    EXPECT_TRUE(clicks.empty()) << "the click waits for the delayed scale-up";
    // The click falls between 15 and 25 frames after the release, by which time the scale is back
    // at 1.
    frames(10);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
    EXPECT_NEAR(button->LocalScale().x, 1.0f, 1e-4f);

    listener.OnPointerUp(pointer);
    frames(15);
    ContainerCoreMain::PointerEventListener::Get(*other).OnPointerDown(
        pointer);  // still shrinking at the end
    // Together with the 15 frames above this passes the 25 frames within which the first click
    // came, so a click that was merely late would show up.
    frames(20);
    EXPECT_EQ(clicks.size(), 1u) << "dropped while another press animation runs";
    // Running tweens are killed before the nodes they animate go away.
    platform::Tweens::KillAll();
    platform::SceneManager::Shutdown();
    platform::Time::Reset();
}
