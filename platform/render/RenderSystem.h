#pragma once
// The renderer facility. Open starts either the window backend (an SDL window with a GL context, its
// events pumped at the start of the input phase) or, headless, the null backend that never touches the
// video system and draws nothing. Both install what the rest of the engine needs from rendering: the
// component types for resource files, the sprite and material loaders, the font metrics of text layout and
// the pointer picker of collider hooks (a ray from each camera, the one drawn last first, against the layers
// it draws). Each frame's render phase draws the cameras, each with the canvases it shows, then the
// other canvases, and shows the frame. Main thread only.
#include "platform/io/Picture.h"
#include "platform/render/GlRenderer.h"

#include <optional>
#include <string>

namespace platform {

struct RenderOptions {
    bool Headless = false;
    int Width = 540;
    int Height = 960;
    std::string Title = "Love Track";
};

class RenderSystem {
public:
    /// False with outError when the window or its GL context cannot be made (headless never fails).
    static bool Open(const RenderOptions& options, std::string& outError);
    /// Closes the window; safe when not open. Textures read their pixels back from the GPU first, so a
    /// window opened later draws them; at the program's end (`forGood`) that is skipped.
    static void Close(bool forGood = false);
    static bool IsOpen();
    static bool HasWindow();

    /// Draws the current scene and shows it (the render phase calls it).
    static void Render();
    /// Draws the current scene again and returns exactly the pixels the window then shows (rows from the
    /// top); nothing without a window.
    static std::optional<Picture> Capture();
    /// Capture written as PNG; false with outError when there is no window or the file cannot be written.
    static bool Screenshot(const std::string& file, std::string& outError);
    /// Draw calls of the last frame drawn (zeros without a window).
    static GlRenderer::Stats LastFrameStats();
    /// Waits for the GPU after each frame, so frame times measure the drawing (benchmarks).
    static void SetFinishEachFrame(bool finish);
    /// Top-left corner of the window on the desktop (0, 0 without a window).
    static void WindowPosition(int& outX, int& outY);
};

}  // namespace platform
