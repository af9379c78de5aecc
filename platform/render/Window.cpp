/*
 * Owns an SDL window and its GL context, and turns SDL's event queue into calls on the engine's
 * static facilities. Open builds the object in steps, so that the destructor can undo a half-built
 * one. After that the caller pumps events and swaps buffers; pointer positions and the screen size
 * both go out in drawable pixels, so they agree with each other.
 */
#include "platform/render/Window.h"

#include "platform/device/Device.h"
#include "platform/engine/ApplicationEvents.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>

namespace platform {

// Keeps SDL's types out of the header. Finger means something only while FingerDown is true: it
// keeps the old id after a lift.
struct Window::State {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    SDL_FingerID Finger = 0;
    bool FingerDown = false;
};

namespace {

// SDL keeps these attributes globally and reads them at creation, so a second try must set all
// three again. Returns null on failure, with the reason in SDL_GetError.
SDL_GLContext CreateContext(SDL_Window* window, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps allocations until exit that are not ours to free. Pinning its libraries in memory
// lets leak reports name them (a driver unloaded at exit shows as an unknown module), so they can be
// told apart from leaks of the game.
void PinGraphicsLibraries() {
    // Walks the libraries loaded at this moment, so it has to run once the context has brought the
    // driver in. RTLD_NOLOAD opens only what is already loaded, and RTLD_NODELETE keeps it mapped
    // from then on.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            for (const char* part : {"dri", "GL", "EGL", "glapi", "LLVM", "gallium", "dbus"})
                if (name && std::strstr(name, part)) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero goes on to the next library; any other value would end the walk.
            return 0;
        },
        nullptr);
}
#else
void PinGraphicsLibraries() {}
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer looks this function up by its C name, hence the extern "C". Leaks whose stack
// matches one of the patterns are left out of its report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libgallium\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libglapi.so\n"
           "leak:libLLVM\nleak:libdbus-1.so\nleak:libX11.so\n";
}
#endif

std::unique_ptr<Window> Window::Open(int width, int height, const std::string& title, std::string& outError) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        outError = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // The buffer attributes must be set before the window is created, because its pixel format is
    // chosen from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // ES first: the same context the game gets on phones.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                             width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    // No Window object exists yet, so the video subsystem is closed by hand here. The failure
    // further down leaves that to the destructor.
    if (!sdlWindow) {
        outError = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    // Must come before any later return, as the destructor uses state_ without a check.
    window->state_ = std::make_unique<State>();
    window->state_->Window = sdlWindow;
    window->es_ = true;
    window->state_->Context = CreateContext(sdlWindow, true);
    if (!window->state_->Context) {
        Log::Info("No OpenGL ES 3.0 context ({}); trying desktop GL 3.3 core", SDL_GetError());
        window->es_ = false;
        window->state_->Context = CreateContext(sdlWindow, false);
    }
    // Both tries failed: outError gets the desktop GL reason, while the ES one is only in the log.
    if (!window->state_->Context) {
        outError = std::string("GL context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window and SDL
    }
    SDL_GL_MakeCurrent(sdlWindow, window->state_->Context);
    PinGraphicsLibraries();
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself; refused on some drivers, harmlessly
    // Gives the game a screen size before the first resize event arrives.
    Device::SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
    return window;
}

// Takes things down in reverse order of creation; the context or the window may be null.
Window::~Window() {
    if (state_->Context) SDL_GL_DeleteContext(state_->Context);
    if (state_->Window) SDL_DestroyWindow(state_->Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents() {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(state_->Window, &windowWidth, &windowHeight);
    // Pointer positions in drawable pixels, the screen the game sees.
    float sx = static_cast<float>(DrawableWidth()) / static_cast<float>(std::max(1, windowWidth));
    // At 800 window units and 1600 drawable pixels across, sx is 2 and a mouse x of 100 becomes
    // 200. The max keeps a zero-sized window from dividing by zero.
    float sy = static_cast<float>(DrawableHeight()) / static_cast<float>(std::max(1, windowHeight));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Engine::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The size is asked for again because the event carries window units, not
                        // drawable pixels.
                        Device::SetScreenSize(DrawableWidth(), DrawableHeight());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        ApplicationEvents::SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        ApplicationEvents::SetFocus(false);
                        break;
                    // A minimised window is the desktop's background: the game pauses as on a phone.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        ApplicationEvents::SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        ApplicationEvents::SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also makes mouse events out of touches. They are dropped here, or a touch
                // would be fed twice, once by the finger cases below.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                Input::Feed({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Press
                                                               : PointerEvent::Kind::Release,
                             static_cast<float>(event.button.x) * sx,
                             static_cast<float>(event.button.y) * sy});
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are fed whether or not the button is held.
                Input::Feed({PointerEvent::Kind::Move, static_cast<float>(event.motion.x) * sx,
                             static_cast<float>(event.motion.y) * sy});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // One finger is the pointer: the first one down, until it lifts.
                const SDL_TouchFingerEvent& finger = event.tfinger;
                if (event.type == SDL_FINGERDOWN) {
                    // If finger 7 is down and 9 joins it, 9 is ignored. When 7 lifts, 9 does not
                    // take over: it must lift and touch again.
                    if (state_->FingerDown) break;
                    state_->FingerDown = true;
                    state_->Finger = finger.fingerId;
                } else if (!state_->FingerDown || finger.fingerId != state_->Finger) {
                    break;
                }
                PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Press
                                          : event.type == SDL_FINGERUP ? PointerEvent::Kind::Release
                                                                       : PointerEvent::Kind::Move;
                if (kind == PointerEvent::Kind::Release) state_->FingerDown = false;
                // Finger positions are fractions of the window, so they are multiplied by the
                // drawable size and not by sx and sy: 0.5 across 1080 pixels gives 540.
                Input::Feed({kind, finger.x * static_cast<float>(DrawableWidth()),
                             finger.y * static_cast<float>(DrawableHeight())});
                break;
            }
            default:
                break;
        }
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(state_->Window);
}

int Window::DrawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(state_->Window, &width, &height);
    return width;
}

int Window::DrawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(state_->Window, &width, &height);
    return height;
}

void Window::Position(int& outX, int& outY) const {
    SDL_GetWindowPosition(state_->Window, &outX, &outY);
}

// Static, so it relies on the context that Open made current.
void* Window::ProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace platform
