#pragma once
// The window of the windowed benchmarks: 720 × 1280 like the reference layout, finishing each frame so the
// timings include the raster work. It is opened before the benchmarks run and the scene and window are
// closed after them.
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

/// Runs the benchmarks named on the command line in the window; `ready` runs once the window is open,
/// `done` after the runs, before the window closes. 1 when no window can be opened.
inline int RunWindowedBenchmarks(int argc, char** argv, const char* program,
                                 const std::function<void()>& ready = {},
                                 const std::function<void()>& done = {}) {
    platform::RenderOptions options;
    options.Width = 720;
    options.Height = 1280;
    std::string error;
    if (!platform::RenderSystem::Open(options, error)) {
        std::fprintf(stderr, "%s needs a display (run it under xvfb-run): %s\n", program, error.c_str());
        return 1;
    }
    platform::RenderSystem::SetFinishEachFrame(true);
    if (ready) ready();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (done) done();
    platform::SceneManager::Shutdown();
    platform::RenderSystem::Close();
    return 0;
}
