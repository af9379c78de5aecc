#pragma once
// The automation driver: runs one command line and answers with exactly one JSON object
// ({"ok":true,...} or {"ok":false,"error":"..."}). Commands that take time run frames through the
// frame callback, so scripts exercise the real frame loop and input path.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Driver {
public:
    using Json = nlohmann::ordered_json;
    /// Runs one frame; false once the program must stop (a signal, or the game quit), which ends any
    /// command that is running frames.
    using RunFrame = std::function<bool()>;
    /// A command gets its arguments (the words after the name, and the raw rest of the line).
    struct Arguments {
        std::vector<std::string> Words;
        std::string Rest;
    };
    using Handler = std::function<Json(const Arguments& args)>;

    explicit Driver(RunFrame runFrame);

    /// The answer to one line, or nothing for blank and comment lines.
    std::optional<Json> Execute(const std::string& line);
    /// True after `quit`.
    bool QuitRequested() const { return quit_; }

    /// Adds or replaces a command (facilities that arrive later plug in here).
    void SetCommand(const std::string& name, Handler handler);

    /// The answer as one line of valid JSON: bytes that are not UTF-8 (echoed names, stored strings) are
    /// written as U+FFFD instead of ending the program.
    static std::string AnswerText(const Json& answer);

    static Json Ok() { return Json{{"ok", true}}; }
    static Json Error(const std::string& message) { return Json{{"ok", false}, {"error", message}}; }

private:
    Json Frames(const Arguments& args);
    Json Wait(const Arguments& args);
    Json WaitFor(const Arguments& args);
    Json State(const Arguments& args);
    Json NodeInfo(const Arguments& args);
    Json Set(const Arguments& args);
    Json Prefs(const Arguments& args);
    Json SetPref(const Arguments& args);
    Json Pointer(const Arguments& args, const char* usage, bool press, bool release);
    Json Click(const Arguments& args);
    Json TapNode(const Arguments& args);
    /// Taps a point given from the bottom-left of the screen, as cameras and the event system count.
    Json TapScreenPoint(float screenX, float screenY);
    Json Screenshot(const Arguments& args);
    Json Components(const Arguments& args);

    bool Holds(const std::vector<std::string>& expression, std::string& outError);

    RunFrame runFrame_;
    std::map<std::string, Handler> commands_;
    bool quit_ = false;
};
