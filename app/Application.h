#pragma once
// The desktop program: sets up the engine from the options, runs the frame loop (paced to the target
// frame rate, or as fast as possible with a fixed delta), feeds driver commands, and shuts down cleanly.
#include "app/FrameStats.h"
#include "app/Options.h"

#include <chrono>
#include <memory>

class CommandSource;
class Driver;

class Application {
public:
    explicit Application(Options options);
    ~Application();

    /// Runs until quit, the end of the driver script or the frame limit; returns the exit code.
    int Run();

    /// The name of the scene the program opens first.
    static constexpr const char* FirstScene = "Launch";

private:
    void RunFrame();
    bool StopRequested() const;

    Options options_;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<CommandSource> commands_;
    std::chrono::steady_clock::time_point lastFrame_;
    long long framesRun_ = 0;
    FrameStats stats_;
};
