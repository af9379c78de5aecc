#include "platform/io/FileBytes.h"
#include "platform/io/Picture.h"
#include "support/GameProcess.h"
#include "support/LiveGame.h"
#include "support/PrivateDisplay.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using nlohmann::json;
using platform::FileBytes;
using platform::Picture;
using testsupport::TempDir;

namespace {

// The X screen as the server holds it, from `xwd -root` (ZPixmap).
struct ScreenGrab {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgb;  // 3 bytes per pixel, rows from the top
};

std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

bool GrabScreen(const std::filesystem::path& file, ScreenGrab& out) {
    std::string command = "xwd -root -silent > '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 100) return false;
    auto field = [&](int index) { return BigEndian(bytes, static_cast<std::size_t>(index) * 4); };
    std::uint32_t headerSize = field(0), bitsPerPixel = field(11), bytesPerLine = field(12),
                  byteOrder = field(7);
    std::uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
    out.Width = static_cast<int>(field(4));
    out.Height = static_cast<int>(field(5));
    std::size_t data = headerSize + colours * 12;
    // 24 or 32 bits per pixel, depending on the visuals on the screen; rows are bytesPerLine apart.
    std::size_t pixelBytes = bitsPerPixel / 8;
    if ((pixelBytes != 3 && pixelBytes != 4) || bytes.size() < data + std::size_t(bytesPerLine) * out.Height)
        return false;
    auto channel = [](std::uint32_t value, std::uint32_t mask) {
        int shift = 0;
        while (mask && !(mask & 1))
            mask >>= 1, ++shift;
        return static_cast<std::uint8_t>((value >> shift) & 0xff);
    };
    out.Rgb.resize(static_cast<std::size_t>(out.Width) * out.Height * 3);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) {
            const std::uint8_t* p =
                &bytes[data + std::size_t(y) * bytesPerLine + std::size_t(x) * pixelBytes];
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < pixelBytes; ++i)  // byte order 0: least significant byte first
                value |= std::uint32_t(p[byteOrder == 0 ? i : pixelBytes - 1 - i]) << (8 * i);
            std::uint8_t* rgb = &out.Rgb[(std::size_t(y) * out.Width + x) * 3];
            rgb[0] = channel(value, redMask);
            rgb[1] = channel(value, greenMask);
            rgb[2] = channel(value, blueMask);
        }
    return true;
}

std::optional<Picture> ReadPng(const std::filesystem::path& file) {
    auto bytes = FileBytes::ReadAll(file);
    return bytes ? Picture::Decode(*bytes) : std::nullopt;
}

// A copy of the program whose first scene is a red box before a green background.
std::filesystem::path ProgramWithBoxScene(const TempDir& work) {
    std::filesystem::path program = work / "lovetrack";
    std::filesystem::copy_file(testsupport::GameProgram(), program);
    std::filesystem::create_directories(work / "resources/Scenes");
    std::filesystem::create_directories(work / "resources/Materials");
    std::ofstream(work / "resources/Materials/Red.mat") << R"({"color": [1, 0, 0], "lit": false})";
    std::ofstream(work / "resources/Scenes/Launch.json") << R"({"roots": [
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -5],
         "components": [{"type": "Camera", "BackgroundColor": [0, 0.5, 0]}]},
        {"name": "Box", "rotation": [20, 30, 0],
         "components": [{"type": "MeshFilter", "Mesh": "Box"},
                        {"type": "MeshRenderer", "Material": "Materials/Red"}]}]})";
    return program;
}

TEST(Screenshot, DriverScreenshotIsWhatTheWindowShows) {
    // A display of its own: a window of a test running beside this one would spoil the screen grab.
    testsupport::PrivateDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "Xvfb could not be started";
    TempDir work;
    testsupport::LiveGame game(work / "data", {"--window", "300x400"}, ProgramWithBoxScene(work));
    EXPECT_EQ(game.Command("frames 3")["ok"], true);
    json answer = game.Command("screenshot " + (work / "shot.png").string());
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    // The window keeps showing the captured frame until the next one; grab the screen now.
    ScreenGrab screen;
    ASSERT_TRUE(GrabScreen(work / "screen.xwd", screen));
    EXPECT_EQ(game.Quit(), 0);

    std::optional<Picture> shot = ReadPng(work / "shot.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width, 300);
    ASSERT_EQ(shot->Height, 400);
    int left = answer["windowX"], top = answer["windowY"];
    ASSERT_LE(left + shot->Width, screen.Width);
    ASSERT_LE(top + shot->Height, screen.Height);
    // The scene is there: red in the middle, green at the corner.
    const std::uint8_t* middle = &shot->Pixels[(std::size_t(200) * 300 + 150) * 4];
    EXPECT_GT(middle[0], 200);
    EXPECT_LT(middle[1], 30);
    EXPECT_GT(shot->Pixels[1], 100);
    int different = 0;
    for (int y = 0; y < shot->Height; ++y)
        for (int x = 0; x < shot->Width; ++x) {
            const std::uint8_t* file = &shot->Pixels[(std::size_t(y) * shot->Width + x) * 4];
            const std::uint8_t* window = &screen.Rgb[(std::size_t(top + y) * screen.Width + left + x) * 3];
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(file[c]) - int(window[c])) > 2) ++different;
        }
    EXPECT_EQ(different, 0);
}

TEST(Screenshot, OptionWritesThePictureAfterTheFramesAndHeadlessRefuses) {
    TempDir work;
    if (std::getenv("DISPLAY")) {
        // Offscreen: no X window that could cover the one the other test grabs.
        std::string command = "SDL_VIDEODRIVER=offscreen '" + testsupport::GameProgram().string() +
                              "' --frames 3 --window 200x300" + " --data-dir '" + (work / "data").string() +
                              "' --screenshot '" + (work / "end.png").string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::optional<Picture> end = ReadPng(work / "end.png");
        ASSERT_TRUE(end);
        EXPECT_EQ(end->Width, 200);
        EXPECT_EQ(end->Height, 300);
    }
    // Headless runs never touch the video system: they work without any display to open a window on.
    std::string headless = "env -u DISPLAY SDL_VIDEODRIVER=x11 '" + testsupport::GameProgram().string() +
                           "' --headless --frames 3 --data-dir '" + (work / "data").string() +
                           "' 2>/dev/null";
    EXPECT_EQ(std::system(headless.c_str()), 0);
    // And the driver's screenshot answers why there is none.
    testsupport::GameRun run = testsupport::RunGame(
        work / "data", "screenshot " + (work / "never.png").string() + "\n", {"--frames", "2"});
    ASSERT_EQ(run.Answers.size(), 1u) << run.Log;
    EXPECT_EQ(run.Answers[0]["ok"], false);
    EXPECT_FALSE(std::filesystem::exists(work / "never.png"));
}

TEST(Screenshot, TapNodeTapsWhereTheMainCameraSeesTheNode) {
    TempDir work;
    std::filesystem::path program = ProgramWithBoxScene(work);
    std::ofstream(work / "taps.txt") << "tapnode Box\ntapnode Nowhere\n";
    std::string command = "'" + program.string() + "' --headless --fixed-dt 0.0166667 --data-dir '" +
                          (work / "data").string() + "' --exec '" + (work / "taps.txt").string() + "' > '" +
                          (work / "answers.txt").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream answers(work / "answers.txt");
    std::string line;
    ASSERT_TRUE(std::getline(answers, line));
    json tap = json::parse(line);
    ASSERT_EQ(tap["ok"], true) << line;
    // The box stands on the camera's axis: the middle of the default 540 x 960 window.
    EXPECT_NEAR(tap["x"].get<double>(), 270, 1);
    EXPECT_NEAR(tap["y"].get<double>(), 480, 1);
    ASSERT_TRUE(std::getline(answers, line));
    EXPECT_EQ(json::parse(line)["ok"], false);
}

}  // namespace
