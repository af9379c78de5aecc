// The automation driver's command lines, run on a small headless world (a camera, a UI box with a text
// and a collider) over a fresh preference store. Every line must get exactly one answer that is valid
// JSON on one line, also for a store that holds what earlier lines wrote, after a restart.
#include "FuzzScratch.h"

#include "app/Driver.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace platform;

namespace {

// Enough for every command to do its work once; a `frames 1e9` or `wait 1e18` ends at the budget, as a
// signal ends it in the program.
constexpr int kFrameBudget = 40;
constexpr int kMaxLines = 48;

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckAnswer(Driver& driver, const std::string& line) {
    std::optional<Driver::Json> answer = driver.Execute(line);
    if (!answer) return;
    const std::string text = Driver::AnswerText(*answer);
    Check(text.find('\n') == std::string::npos);
    std::optional<Json> parsed = JsonParser::Parse(text);
    Check(parsed && parsed->is_object() && parsed->contains("ok") && (*parsed)["ok"].is_boolean());
    if (!(*parsed)["ok"].get<bool>()) Check((*parsed)["error"].is_string());
}

void BuildWorld() {
    Node* camera = Node::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->SetPosition({0, 1, -10});
    Resources::Instantiate("Box");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = [] {
        Log::SetMinimumLevel(LogLevel::Error);
        Paths::SetResourceFolder(FUZZ_RESOURCES);
        // A switch that takes anything and one that takes nothing, for `set`.
        Automation::RegisterSwitch("echo", [](const std::string&, std::string&) { return true; });
        Automation::RegisterSwitch("never", [](const std::string& value, std::string& error) {
            error = "never takes " + value;
            return false;
        });
        Automation::AddStateProvider([](nlohmann::ordered_json& state) { state["flag"] = "on"; });
        return true;
    }();
    (void)setUp;
    fuzzsupport::Scratch scratch;
    Paths::SetDataFolder(scratch.Path());
    Time::Reset();
    Time::SetFixedFrameDelta(1.0 / 60);
    Check(PlayerPrefs::Open(scratch / "prefs.db"));
    BuildWorld();

    int frames = 0;
    Driver driver([&frames] {
        if (++frames > kFrameBudget) return false;
        Engine::RunFrame(0);
        return true;
    });
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int lines = 0; !rest.empty() && lines < kMaxLines && !driver.QuitRequested(); ++lines) {
        const std::size_t end = rest.find('\n');
        CheckAnswer(driver, std::string(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // What the lines stored reads back as valid answers after a restart.
    PlayerPrefs::Close();
    Check(PlayerPrefs::Open(scratch / "prefs.db"));
    CheckAnswer(driver, "prefs");
    PlayerPrefs::Close();
    SceneManager::Shutdown();
    // Nothing carries over to the next input, so a crash replays from its input alone.
    Input::Reset();
    EventSystem::Reset();
    Device::Reset();
    Engine::ResetQuit();
    return 0;
}
