// The floor of this machine for every windowed figure: a bare SDL2 + GL program that opens the game's
// window (720 × 1280, an OpenGL ES 3.0 context, double-buffered, no vsync) and only clears and swaps.
// Nothing of the game is linked, so its start-up time, peak memory, shared libraries and allocations
// per frame are what any windowed program pays here; measure the game beside it in the same run.
//
//   xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bin/bench_floor [FRAMES]
// prints the allocations per frame (malloc level, main thread) over the frames after the first 10, and
// the median frame time in ms. FRAMES defaults to 300; 1 gives the cold start to the first frame.
#include "platform/engine/AllocationHooks.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_floor needs a display (run it under xvfb-run): %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_floor: no GL ES 3.0 window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    using Finish = void (*)();
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(std::max(frames, 0)));
    long long allocations = 0;
    for (int frame = 0; frame < frames; ++frame) {
        long long before = platform::AllocationCounter::Allocations.load();
        auto start = std::chrono::steady_clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        clearColor(0.2f, 0.3f, 0.4f, 1.0f);
        clear(0x4000 | 0x100);  // colour and depth
        SDL_GL_SwapWindow(window);
        finish();  // as the renderer benchmark does, so frame times are the drawing's own
        auto end = std::chrono::steady_clock::now();
        if (frame >= 10) {
            allocations += platform::AllocationCounter::Allocations.load() - before;
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        std::printf("floor: %zu frames, median %.3f ms, %.2f allocations per frame%s\n", times.size(),
                    times[times.size() / 2], static_cast<double>(allocations) / static_cast<double>(times.size()),
                    platform::AllocationCounter::Installed() ? "" : " (not counted under the sanitizer)");
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
