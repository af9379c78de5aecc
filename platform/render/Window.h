#pragma once
// The program's one window with its OpenGL ES 3.0 context (desktop GL 3.3 core where ES is missing).
// Its events feed the input facility (mouse and touch as the primary pointer), the device's screen size
// (on resize) and the engine's quit request (on close). Main thread only.
#include <memory>
#include <string>

namespace platform {

class Window {
public:
    /// Opens a resizable window of width × height pixels; null with outError when SDL or GL refuse.
    static std::unique_ptr<Window> Open(int width, int height, const std::string& title,
                                        std::string& outError);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending window event.
    void PumpEvents();
    void SwapBuffers();
    int DrawableWidth() const;
    int DrawableHeight() const;
    /// Top-left corner of the window on the desktop.
    void Position(int& outX, int& outY) const;
    /// True for an OpenGL ES context, false for desktop GL core.
    bool IsEs() const { return es_; }
    /// A GL entry point of the current context, or null.
    static void* ProcAddress(const char* name);

private:
    Window() = default;
    struct State;
    std::unique_ptr<State> state_;
    bool es_ = false;
};

}  // namespace platform
