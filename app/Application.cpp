#include "app/Application.h"

#include "ads/AdsLayer.h"
#include "app/CommandSource.h"
#include "app/Driver.h"
#include "app/GameComponents.h"
#include "app/Replay.h"
#include "core/flow/GameScenes.h"
#include "core/flow/GameStateReport.h"
#include "gameplay/PlayStateReport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/ApplicationEvents.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/InputRecording.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/res/Resources.h"
#include "platform/res/TagsAndLayers.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

using namespace platform;

namespace {

volatile std::sig_atomic_t g_signalled = 0;

// The driver's `set NAME VALUE` switches that the engine layer owns.
void RegisterPlatformSwitches() {
    Automation::RegisterSwitch("network", [](const std::string& value, std::string& error) {
        if (value == "none")
            Device::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
        else if (value == "carrier")
            Device::SetInternetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
        else if (value == "lan")
            Device::SetInternetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        else if (value == "auto")
            Device::SetInternetReachabilityOverride(std::nullopt);
        else {
            error = "network must be none, carrier, lan or auto";
            return false;
        }
        return true;
    });
    Automation::RegisterSwitch("language", [](const std::string& value, std::string& error) {
        if (value == "auto") {
            Device::SetSystemLanguageOverride(std::nullopt);
            return true;
        }
        auto language = Device::LanguageFromName(value);
        if (!language) {
            error = "unknown language: " + value;
            return false;
        }
        Device::SetSystemLanguageOverride(language);
        return true;
    });
    // As a phone going to the background and back: focus, then pause (and the reverse).
    Automation::RegisterSwitch("focus", [](const std::string& value, std::string& error) {
        if (value != "true" && value != "false") {
            error = "focus must be true or false";
            return false;
        }
        ApplicationEvents::SetInForeground(value == "true");
        return true;
    });
    Automation::RegisterSwitch("screen", [](const std::string& value, std::string& error) {
        int width = 0, height = 0;
        char separator = 0;
        std::istringstream in(value);
        if (!(in >> width >> separator >> height) || separator != 'x' || width < 64 || height < 64 ||
            width > 8192 || height > 8192) {
            error = "screen must be WIDTHxHEIGHT";
            return false;
        }
        Device::SetScreenSize(width, height);
        return true;
    });
    // A phone's notch and home bar: insets in pixels from the screen's edges, until the screen changes.
    Automation::RegisterSwitch("safearea", [](const std::string& value, std::string& error) {
        float left = -1, bottom = -1, right = -1, top = -1;
        std::istringstream in(value);
        const float width = static_cast<float>(Device::ScreenWidth());
        const float height = static_cast<float>(Device::ScreenHeight());
        if (!(in >> left >> bottom >> right >> top) || !(in >> std::ws).eof() || left < 0 || bottom < 0 ||
            right < 0 || top < 0 || left + right >= width || bottom + top >= height) {
            error = "safearea must be LEFT BOTTOM RIGHT TOP insets in pixels inside the screen";
            return false;
        }
        Device::SetSafeArea({left, bottom, width - left - right, height - bottom - top});
        return true;
    });
}

void OnSignal(int) {
    g_signalled = 1;
}

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() = default;

bool Application::StopRequested() const {
    return g_signalled || Engine::QuitRequested() || (driver_ && driver_->QuitRequested()) ||
           (options_.Frames >= 0 && framesRun_ >= options_.Frames && !driver_);
}

void Application::RunFrame() {
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    if (!options_.Stats.empty()) stats_.Begin();
    Engine::RunFrame(seconds);
    if (!options_.Stats.empty()) stats_.End();
    ++framesRun_;
    // Real-time runs keep to the target frame rate; fixed-delta runs go as fast as they can, and nothing
    // waits after the last frame of a run.
    int target = Time::TargetFrameRate();
    if (Time::FixedFrameDelta() == 0 && target > 0 && !StopRequested()) {
        auto frameEnd = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(1.0 / target));
        std::this_thread::sleep_until(frameEnd);
    }
}

int Application::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options_.DataDir.empty()) Paths::SetDataFolder(options_.DataDir);
    std::optional<Replay> replay;
    if (!options_.Replay.empty()) {
        std::string error;
        replay = Replay::Read(options_.Replay, error);
        if (!replay) {
            Log::Error("Cannot replay: {}", error);
            return 2;
        }
        // The recorded run's clock and dice, whatever the command line says.
        options_.FixedDt = replay->FixedDt;
        options_.Seed = replay->Seed;
    }
    if (!options_.Record.empty() && !options_.Seed) options_.Seed = std::random_device{}();
    if (options_.FixedDt > 0) Time::SetFixedFrameDelta(options_.FixedDt);
    if (options_.Seed) Random::InitState(*options_.Seed);
    // On the main thread: a thread started before the window opens would make every stdio read of the X
    // input method's tables take a lock, which costs more than the three syncs of making a new store.
    PlayerPrefs::Open();
    EngineSystems::Install();
    // Ended clips are noticed before this frame's hooks look at them; device answers (sign-in) arrive then.
    Engine::AddSystem(FramePhase::Input, [] {
        AudioDevice::Update(Time::UnscaledDeltaTime());
        Device::Update();
    });
    RegisterPlatformSwitches();
    // Headless runs never touch the video system: the null backend only installs what logic needs.
    RenderOptions render;
    render.Headless = options_.Headless;
    render.Width = options_.WindowWidth;
    render.Height = options_.WindowHeight;
    std::string renderError;
    if (!RenderSystem::Open(render, renderError)) {
        Log::Error("Cannot open the window: {} (--headless runs without one)", renderError);
        PlayerPrefs::Close();
        return 1;
    }

    if (!options_.Exec.empty()) {
        if (options_.Exec == "-") {
            commands_ = std::make_unique<CommandSource>(std::cin);
        } else {
            auto file = std::make_unique<std::ifstream>(options_.Exec);
            if (!*file) {
                Log::Error("Cannot open the driver script {}", options_.Exec);
                return 2;
            }
            commands_ = std::make_unique<CommandSource>(std::move(file));
        }
        driver_ = std::make_unique<Driver>([this] {
            RunFrame();
            return !g_signalled && !Engine::QuitRequested();
        });
    }

    // Layer names and component types must be known before the first scene or prefab is read.
    TagsAndLayers::Load();
    GameComponents::Register();
    Resources::InstallSceneBuilder();
    GameScenes::Install();
    GameStateReport::Install();
    PlayStateReport::Install();
    AdsLayer::Install();
    SceneManager::LoadScene(FirstScene);
    if (replay)
        InputRecording::StartReplay(replay->Events);
    else if (!options_.Record.empty())
        InputRecording::StartRecording();
    lastFrame_ = std::chrono::steady_clock::now();
    {
        // The first frame builds the first scene before any command looks at it. Its start-up saves after
        // each step; one transaction on the disk does for all.
        PlayerPrefs::SaveBatch startUp;
        RunFrame();
    }
    // Nothing plays before the loading screen has shown (its music starts seconds later), so connecting to
    // the sound server waits until the first frame is on screen, and a run of one frame never does.
    if (!StopRequested()) {
        AudioDeviceOptions audio;
        audio.Kind = options_.Headless || options_.Audio == "null" ? AudioDeviceKind::Null
                     : options_.Audio == "sdl"                     ? AudioDeviceKind::Sdl
                                                                   : AudioDeviceKind::Auto;
        AudioDevice::Open(audio);
    }

    while (!StopRequested()) {
        if (!driver_) {
            RunFrame();
            continue;
        }
        std::string line;
        // Headless scripts run frames only through their commands; a window keeps drawing meanwhile.
        bool got = options_.Headless ? commands_->Take(line, [] { return g_signalled != 0; })
                                     : commands_->TryTake(line);
        if (got) {
            if (auto answer = driver_->Execute(line)) std::cout << Driver::AnswerText(*answer) << std::endl;
        } else if (options_.Headless) {
            break;  // end of the script
        } else {
            RunFrame();
        }
    }

    int exitCode = Engine::ExitCode();
    if (!options_.Record.empty()) {
        const Replay recorded{*options_.Seed, options_.FixedDt, InputRecording::Recorded()};
        std::string error;
        if (recorded.Write(options_.Record, error))
            Log::Info("Replay written to {}", options_.Record);
        else
            Log::Error("Replay {} failed: {}", options_.Record, error);
    }
    InputRecording::Stop();
    if (!options_.Stats.empty()) {
        std::string error;
        if (stats_.Write(options_.Stats, error)) {
            Log::Info("Frame stats written to {}: {}", options_.Stats, stats_.Summary());
        } else {
            Log::Error("Frame stats {} failed: {}", options_.Stats, error);
            if (exitCode == 0) exitCode = 1;
        }
    }
    if (!options_.Screenshot.empty()) {
        std::string error;
        if (RenderSystem::Screenshot(options_.Screenshot, error)) {
            Log::Info("Screenshot written to {}", options_.Screenshot);
        } else {
            Log::Error("Screenshot {} failed: {}", options_.Screenshot, error);
            if (exitCode == 0) exitCode = 1;
        }
    }
    SceneManager::Shutdown();
    // Nothing touches the store from here on: its last save and write-back overlap the window closing.
    PlayerPrefs::CloseInBackground();
    RenderSystem::Close(/*forGood=*/true);
    AudioDevice::Close();
    PlayerPrefs::Close();
    return exitCode;
}
