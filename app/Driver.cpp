/*
 * Turns one line of text into one handler call and that handler's JSON answer. Execute splits the
 * line into words and a raw remainder, looks the first word up in the table filled by the
 * constructor, and converts exceptions into error answers. Handlers that take arguments check them
 * first, then read engine state or advance it by running the frame callback inside the command, so
 * a command such as wait returns only after its frames. The pointer commands, click and tapnode
 * all feed the same input queue and run a frame after each event.
 */
#include "app/Driver.h"

#include "platform/device/Device.h"
#include "platform/engine/Automation.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

using platform::Automation;
using platform::Node;
using platform::PlayerPrefs;
using platform::SceneManager;
using platform::Time;

namespace {

// Accepts the text only if the conversion uses all of it. from_chars skips no blanks and takes no
// plus sign, so "12" passes while "12x", " 12" and "+12" are refused, as are empty text and values
// beyond a long long.
bool ParseInt(const std::string& text, long long& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// A whole decimal number as written; an underflow rounds towards 0, an overflow is refused.
bool ParseNumber(const std::string& text, double& out) {
    // strtod skips leading blanks itself, so they are refused beforehand. Empty text must go too:
    // strtod would stop at its start, which is also its end, and the full-length check would take
    // it as 0.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    // strtod does not clear errno on success, so an old ERANGE would otherwise be blamed on this
    // number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    // ERANGE can mean underflow as well as overflow; the infinite result tells them apart. A
    // written "inf" sets no error and passes, which is why callers check for finite values
    // themselves.
    return !(errno == ERANGE && std::isinf(out));
}

bool ParseSeconds(const std::string& text, double& out) {
    return ParseNumber(text, out) && std::isfinite(out) && out >= 0;
}

// The rest of the line after the first `count` words, as written.
std::string RestAfterWords(const std::string& line, std::size_t count) {
    // Each pass skips the blanks before a word and then the word itself. For "a  b c" and a count
    // of 1, position goes to 0, then 1, and the last skip moves it to 3, giving "b c". Inner and
    // trailing blanks survive; a line with too few words gives an empty string.
    std::size_t position = 0;
    for (std::size_t word = 0; word < count; ++word) {
        position = line.find_first_not_of(" \t", position);
        if (position == std::string::npos) return "";
        position = line.find_first_of(" \t", position);
        if (position == std::string::npos) return "";
    }
    position = line.find_first_not_of(" \t", position);
    return position == std::string::npos ? "" : line.substr(position);
}

// A JSON value of the state compared with the text the script wrote.
bool MatchesText(const Driver::Json& value, const std::string& text) {
    // The JSON type picks the comparison: strings must match exactly, booleans match the words
    // true and false, and numbers match by value, so 3 matches "3.0". Whatever is left, such as
    // null or an array, is compared with its compact JSON text.
    if (value.is_string()) return value.get<std::string>() == text;
    if (value.is_boolean()) return (value.get<bool>() ? "true" : "false") == text;
    if (value.is_number()) {
        double expected = 0;
        try {
            std::size_t used = 0;
            expected = std::stod(text, &used);
            if (used != text.size()) return false;
        } catch (...) {
            return false;
        }
        return std::abs(value.get<double>() - expected) < 1e-6;
    }
    return value.dump() == text;
}

}  // namespace

// Each command is a lambda that captures this, so the driver must stay at one address for as long
// as its table is used. Names are matched exactly, and SetCommand can later overwrite an entry
// made here.
Driver::Driver(RunFrame runFrame) : runFrame_(std::move(runFrame)) {
    commands_["frames"] = [this](const Arguments& args) { return Frames(args); };
    commands_["wait"] = [this](const Arguments& args) { return Wait(args); };
    commands_["waitfor"] = [this](const Arguments& args) { return WaitFor(args); };
    commands_["state"] = [this](const Arguments& args) { return State(args); };
    commands_["node"] = [this](const Arguments& args) { return NodeInfo(args); };
    commands_["set"] = [this](const Arguments& args) { return Set(args); };
    commands_["quit"] = [this](const Arguments&) {
        quit_ = true;
        return Ok();
    };
    commands_["tap"] = [this](const Arguments& args) { return Pointer(args, "tap X Y", true, true); };
    commands_["press"] = [this](const Arguments& args) { return Pointer(args, "press X Y", true, false); };
    commands_["move"] = [this](const Arguments& args) { return Pointer(args, "move X Y", false, false); };
    commands_["release"] = [this](const Arguments& args) {
        return Pointer(args, "release X Y", false, true);
    };
    commands_["click"] = [this](const Arguments& args) { return Click(args); };
    commands_["tapnode"] = [this](const Arguments& args) { return TapNode(args); };
    commands_["screenshot"] = [this](const Arguments& args) { return Screenshot(args); };
    commands_["prefs"] = [this](const Arguments& args) { return Prefs(args); };
    commands_["setpref"] = [this](const Arguments& args) { return SetPref(args); };
    commands_["components"] = [this](const Arguments& args) { return Components(args); };
}

std::string Driver::AnswerText(const Json& answer) {
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Driver::SetCommand(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}

std::optional<Driver::Json> Driver::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    // A script with Windows line endings leaves a carriage return after getline; it would
    // otherwise end up in Rest and become part of a path or value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name.front() == '#') return std::nullopt;
    Arguments args;
    for (std::string word; words >> word;)
        args.Words.push_back(word);
    args.Rest = RestAfterWords(line, 1);
    auto command = commands_.find(name);
    if (command == commands_.end()) return Error("unknown command: " + name);
    try {
        return command->second(args);
    } catch (const std::exception& error) {
        return Error(std::string("command failed: ") + error.what());
    }
}

Driver::Json Driver::Frames(const Arguments& args) {
    long long count = 0;
    if (args.Words.size() != 1 || !ParseInt(args.Words[0], count) || count < 0)
        return Error("usage: frames N (N >= 0)");
    // Stops early when the callback reports a stop. The answer is still ok, with the frame counter
    // reached, so a caller that needs all N frames has to compare it.
    for (long long i = 0; i < count && !quit_; ++i)
        if (!runFrame_()) break;
    return Json{{"ok", true}, {"frame", Time::FrameCount()}};
}

Driver::Json Driver::Wait(const Arguments& args) {
    double seconds = 0;
    if (args.Words.size() != 1 || !ParseSeconds(args.Words[0], seconds)) return Error("usage: wait SECONDS");
    // Unscaled game time, so a paused game (time scale 0) cannot stall the script.
    double fixed = Time::FixedFrameDelta();
    if (fixed > 0) {
        // Beyond this the frame count no longer fits in a long long (and could never be waited out).
        if (seconds / fixed >= 9.0e18) return Error("wait: " + args.Words[0] + " seconds is too long");
        // With a fixed delta the wait is a whole number of frames, rounded to the nearest: 0.5
        // seconds at 0.02 gives 25 frames. Counting avoids the extra frame that rounding errors in
        // a summed clock could cause.
        auto frames = static_cast<long long>(std::llround(seconds / fixed));
        for (long long i = 0; i < frames; ++i)
            if (!runFrame_()) break;
    } else {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end)
            if (!runFrame_()) break;
    }
    return Json{{"ok", true}, {"time", Time::UnscaledTime()}};
}

// Tests one waitfor condition against the state as it is now. The result is false both for a
// condition that does not hold and for a malformed one; only the second fills outError. The
// expression needs at least one word, which WaitFor ensures through its word count.
bool Driver::Holds(const std::vector<std::string>& expression, std::string& outError) {
    const std::string& kind = expression[0];
    Json state = Automation::CollectState();
    if (kind == "scene" && expression.size() == 2) return SceneManager::ActiveScene().Name() == expression[1];
    if ((kind == "window" || kind == "nowindow") && expression.size() == 2) {
        bool open = false;
        if (state.contains("windows"))
            for (const auto& window : state["windows"])
                if (window.is_string() && window.get<std::string>() == expression[1]) open = true;
        return kind == "window" ? open : !open;
    }
    if (kind == "flag" && expression.size() == 3)
        return state.contains(expression[1]) && MatchesText(state[expression[1]], expression[2]);
    outError = "usage: waitfor window NAME|nowindow NAME|scene NAME|flag NAME VALUE SECONDS";
    return false;
}

Driver::Json Driver::WaitFor(const Arguments& args) {
    double seconds = 0;
    if (args.Words.size() < 3 || !ParseSeconds(args.Words.back(), seconds))
        return Error("usage: waitfor EXPR SECONDS");
    // The last word is the time limit and the rest is the condition: "flag level 3 10" waits up to
    // 10 seconds for level to match 3.
    std::vector<std::string> expression(args.Words.begin(), args.Words.end() - 1);
    std::string error;
    double end = Time::UnscaledTime() + seconds;
    for (;;) {
        // Checked before any frame runs, so a condition that already holds costs no frame, and a
        // limit of 0 is a single test. Running out of time is an ok answer with held false, not an
        // error.
        bool held = Holds(expression, error);
        if (!error.empty()) return Error(error);
        if (held) return Json{{"ok", true}, {"held", true}};
        // The small margin keeps rounding in the clock from costing one more frame. The order
        // matters: a frame runs only if the limit is not reached and no quit is pending.
        if (Time::UnscaledTime() + 1e-9 >= end || quit_ || !runFrame_())
            return Json{{"ok", true}, {"held", false}};
    }
}

Driver::Json Driver::State(const Arguments&) {
    Json answer = Ok();
    answer["scene"] = SceneManager::ActiveScene().Name();
    // Defaults, so a reader finds these keys even when no game layer supplies them. The loop below
    // overwrites each key that the collected state also has.
    answer["windows"] = Json::array();
    answer["level"] = 0;
    answer["timeScale"] = Time::TimeScale();
    answer["frame"] = Time::FrameCount();
    answer["time"] = Time::GameTime();
    // Game layers fill in their windows, level, flags and values.
    Json game = Automation::CollectState();
    for (auto& [key, value] : game.items())
        answer[key] = value;
    return answer;
}

Driver::Json Driver::NodeInfo(const Arguments& args) {
    if (args.Rest.empty()) return Error("usage: node PATH");
    Node* node = SceneManager::FindByPath(args.Rest);
    if (!node) return Error("no node at " + args.Rest);
    platform::Vector3 position = node->Position();
    Json components = Json::array();
    for (const auto& component : node->Components())
        components.push_back(component->TypeName());
    return Json{{"ok", true},
                {"name", node->Name()},
                {"active", node->ActiveSelf()},
                {"activeInHierarchy", node->ActiveInHierarchy()},
                {"position", {position.x, position.y, position.z}},
                {"layer", node->Layer()},
                {"tag", node->Tag()},
                {"components", components}};
}

Driver::Json Driver::Set(const Arguments& args) {
    if (args.Words.size() < 2) return Error("usage: set NAME VALUE");
    std::string error;
    // Rest starts at the switch name, so one more word is skipped to reach the value: "safearea 0
    // 0 0 40" passes on "0 0 0 40" whole.
    if (!Automation::SetSwitch(args.Words[0], RestAfterWords(args.Rest, 1), error)) return Error(error);
    return Ok();
}

Driver::Json Driver::Prefs(const Arguments&) {
    Json prefs = Json::object();
    for (const auto& [key, value] : PlayerPrefs::Entries()) {
        if (const int* number = std::get_if<int>(&value))
            prefs[key] = *number;
        else if (const float* real = std::get_if<float>(&value))
            prefs[key] =
                std::isfinite(*real) ? Json(*real) : Json(std::to_string(*real));  // JSON has no infinity
        else
            prefs[key] = std::get<std::string>(value);
    }
    return Json{{"ok", true}, {"prefs", prefs}};
}

Driver::Json Driver::SetPref(const Arguments& args) {
    if (args.Words.size() < 3) return Error("usage: setpref KEY int|float|string VALUE");
    const std::string& key = args.Words[0];
    const std::string& type = args.Words[1];
    // Key and type are skipped and the remainder is kept as written, so a string value may contain
    // blanks.
    std::string value = RestAfterWords(args.Rest, 2);
    if (type == "int") {
        long long number = 0;
        if (!ParseInt(value, number) || number < INT32_MIN || number > INT32_MAX)
            return Error("not a 32-bit integer: " + value);
        PlayerPrefs::SetInt(key, static_cast<int>(number));
    } else if (type == "float") {
        // Read as a double: a value too small for a float rounds to it (stof refuses it as out of range).
        double real = 0;
        // The narrowed value is what gets tested: 1e39 is a finite double but beyond the range of
        // a float.
        if (!ParseNumber(value, real) || !std::isfinite(static_cast<float>(real)))
            return Error("not a finite number: " + value);
        PlayerPrefs::SetFloat(key, static_cast<float>(real));
    } else if (type == "string") {
        PlayerPrefs::SetString(key, value);
    } else {
        return Error("type must be int, float or string, not " + type);
    }
    // Answer only once the write is on disk, so an acknowledged write is never lost.
    if (!PlayerPrefs::Save()) return Error("the preference store could not be saved");
    return Ok();
}

namespace {

bool ParseCoordinate(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

void FeedPointer(platform::PointerEvent::Kind kind, float x, float y) {
    platform::PointerEvent event;
    event.Type = kind;
    event.X = x;
    event.Y = y;
    platform::Input::Feed(event);
}

}  // namespace

// Pointer commands go through the same input queue as the window's mouse and touch events; each gesture
// part is applied by the frame it runs.
Driver::Json Driver::Pointer(const Arguments& args, const char* usage, bool press, bool release) {
    float x = 0, y = 0;
    if (args.Words.size() != 2 || !ParseCoordinate(args.Words[0], x) || !ParseCoordinate(args.Words[1], y))
        return Error(std::string("usage: ") + usage);
    using Kind = platform::PointerEvent::Kind;
    // Each part gets a frame of its own, so a tap spans two frames, with the press fed and run
    // before the release is queued.
    if (press) {
        FeedPointer(Kind::Press, x, y);
        (void)runFrame_();
    }
    if (release) {
        FeedPointer(Kind::Release, x, y);
        (void)runFrame_();
    }
    if (!press && !release) {
        FeedPointer(Kind::Move, x, y);
        (void)runFrame_();
    }
    return Ok();
}

Driver::Json Driver::TapScreenPoint(float screenX, float screenY) {
    // Screen points count from the bottom-left; the pointer queue takes window pixels.
    float x = screenX;
    // Flips the vertical axis: on a screen 960 high, a point 100 from the bottom becomes 860 from
    // the top. The answer reports these flipped coordinates, which the tap command accepts
    // directly.
    float y = static_cast<float>(platform::Device::ScreenHeight()) - screenY;
    using Kind = platform::PointerEvent::Kind;
    FeedPointer(Kind::Press, x, y);
    (void)runFrame_();
    FeedPointer(Kind::Release, x, y);
    (void)runFrame_();
    return Json{{"ok", true}, {"x", x}, {"y", y}};
}

Driver::Json Driver::Click(const Arguments& args) {
    if (args.Rest.empty()) return Error("usage: click PATH");
    // A path from a scene root, or below one of the roots (the UI root and its windows). A shown element
    // wins over a hidden one of the same path, such as the shared template a window was cloned from.
    Node* element = SceneManager::FindByPath(args.Rest);
    // Searches the active scene's roots, then the persistent ones, and stops at the first active
    // match. A hidden match is kept only while no active one is found, so a path that exists only
    // hidden gets past the "no UI element" error to the clickable test.
    for (platform::Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (int i = 0; (!element || !element->ActiveInHierarchy()) && i < scene->RootCount(); ++i)
            if (Node* found = scene->GetRoot(i)->Find(args.Rest);
                found && (!element || found->ActiveInHierarchy()))
                element = found;
    if (!element) return Error("no UI element at " + args.Rest);
    std::optional<platform::Vector2> point = platform::EventSystem::ClickablePoint(element);
    if (!point) return Error("not visible or not clickable there: " + args.Rest);
    return TapScreenPoint(point->x, point->y);
}

Driver::Json Driver::TapNode(const Arguments& args) {
    if (args.Rest.empty()) return Error("usage: tapnode PATH");
    Node* node = SceneManager::FindByPath(args.Rest);
    if (!node) return Error("no node at " + args.Rest);
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return Error("there is no main camera");
    platform::Vector3 screen = camera->WorldToScreenPoint(node->Position());
    if (screen.z <= 0) return Error("the node is behind the camera: " + args.Rest);
    return TapScreenPoint(screen.x, screen.y);
}

Driver::Json Driver::Screenshot(const Arguments& args) {
    if (args.Rest.empty()) return Error("usage: screenshot FILE");
    std::string error;
    if (!platform::RenderSystem::Screenshot(args.Rest, error)) return Error(error);
    int x = 0, y = 0;
    platform::RenderSystem::WindowPosition(x, y);
    // The window's place on the desktop lets a test compare the file with the screen itself.
    return Json{{"ok", true}, {"file", args.Rest}, {"windowX", x}, {"windowY", y}};
}

Driver::Json Driver::Components(const Arguments& args) {
    if (!args.Words.empty()) return Error("usage: components");
    // Made, not just listed: a type whose factory fails is as missing as one never registered.
    Json created = Json::array();
    // The instance is made only to see whether creation works. Names that fail are left out of the
    // list without an error.
    for (const std::string& name : platform::ComponentRegistry::Names())
        if (const platform::ComponentType* type = platform::ComponentRegistry::Find(name);
            type && type->Create())
            created.push_back(name);
    return Json{{"ok", true}, {"components", std::move(created)}};
}
