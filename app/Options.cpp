/*
 * Turns the argument list into an Options value in a single pass from left to right. Options that
 * carry a value consume the following argument, and numbers go through one strict parser before
 * their range is tested. The first problem ends parsing with a message in outError and no options,
 * so a caller gets either the complete result or none. The help text is a separate constant that
 * the parser does not consult.
 */
#include "app/Options.h"

#include <charconv>

namespace {

// Converts the whole text or fails. Floating types go through stod, whose exceptions on bad or
// overflowing input become false; integers go through from_chars, which reports a value outside
// the target type as an error. Thus "300x" fails for both kinds, and "-1" fails for an unsigned
// number because from_chars takes a minus sign only for signed types.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<Number>) {
        try {
            std::size_t used = 0;
            out = static_cast<Number>(std::stod(text, &used));
            // stod stops quietly at the first character it cannot use, so the count of used
            // characters must equal the length.
            return used == text.size();
        } catch (...) {
            return false;
        }
    } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc{} && end == text.data() + text.size();
    }
}

}  // namespace

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& outError) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. The value is taken even if it starts with a dash, which is what lets --exec
        // accept a lone dash. At the end of the list it sets the error and leaves i alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                outError = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Only sets a flag; parsing goes on, so a bad option after --help still fails.
            options.Help = true;
        } else if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--stats") {
            if (!value(options.Stats)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(options.DataDir)) return std::nullopt;
        } else if (arg == "--seed") {
            unsigned seed = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, seed)) {
                outError = "--seed needs a non-negative integer, not '" + text + "'";
                return std::nullopt;
            }
            // Assigned only after the text has parsed in full, so a refused value never reaches
            // the options.
            options.Seed = seed;
        } else if (arg == "--fixed-dt") {
            if (!value(text)) return std::nullopt;
            // The lower bound is exclusive and the upper one inclusive: 0 is refused and 1 is
            // accepted.
            if (!ParseNumber(text, options.FixedDt) || options.FixedDt <= 0 || options.FixedDt > 1) {
                outError = "--fixed-dt needs seconds in (0, 1], not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, options.Frames) || options.Frames < 0) {
                outError = "--frames needs a non-negative integer, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--window") {
            if (!value(text)) return std::nullopt;
            // Splits at the first x: "540x960" gives 540 and 960. A second x stays in the height
            // part, so "540x960x2" fails there, and a missing number on either side fails as empty
            // text. The npos test must come first, because the substr calls rely on a found
            // position.
            auto x = text.find('x');
            if (x == std::string::npos || !ParseNumber(text.substr(0, x), options.WindowWidth) ||
                !ParseNumber(text.substr(x + 1), options.WindowHeight) || options.WindowWidth < 64 ||
                options.WindowHeight < 64 || options.WindowWidth > 8192 || options.WindowHeight > 8192) {
                outError = "--window needs WIDTHxHEIGHT (64 to 8192 each), not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(options.Screenshot)) return std::nullopt;
        } else if (arg == "--exec") {
            if (!value(options.Exec)) return std::nullopt;
        } else if (arg == "--record") {
            if (!value(options.Record)) return std::nullopt;
        } else if (arg == "--replay") {
            if (!value(options.Replay)) return std::nullopt;
        } else if (arg == "--audio") {
            if (!value(options.Audio)) return std::nullopt;
            // Checked here so that a misspelt device name stops the program's start with a message
            // that lists the valid choices.
            if (options.Audio != "auto" && options.Audio != "sdl" && options.Audio != "null") {
                outError = "--audio needs auto, sdl or null, not '" + options.Audio + "'";
                return std::nullopt;
            }
        } else {
            // Arguments without a known name end up here too, so stray file names are refused
            // rather than ignored.
            outError = "unknown option: " + arg + " (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

std::string Options::HelpText() {
    // A raw string, so line breaks and indentation are part of the text. An option or a limit
    // changed in Parse has to be changed here by hand as well.
    return R"(Usage: lovetrack [OPTIONS]

Options:
  --headless           run without a window or sound device (tests, benchmarks, bots)
  --data-dir DIR       keep saves, the event log and the level cache in DIR
                       (default: $XDG_DATA_HOME/lovetrack, or ~/.local/share/lovetrack)
  --seed N             seed the random generator (repeatable runs)
  --fixed-dt SECONDS   every frame lasts exactly SECONDS of game time (deterministic runs)
  --frames N           stop after N frames
  --window WxH         window size in pixels (default 540x960, portrait)
  --screenshot FILE    write a PNG of the window after --frames frames
  --exec FILE|-        run driver commands from FILE, or from standard input with -
  --audio auto|sdl|null  choose the sound device (headless runs use null)
  --record FILE        write the seed, the fixed delta and every pointer event with its frame to FILE
                       at exit (a bug report)
  --replay FILE        play a recorded run back through the same input path
  --stats FILE         write each frame's time and heap allocation count to FILE (CSV) at exit
  --help               show this text

Driver commands (one per line, '#' starts a comment; each answers one JSON line on standard output):
  frames N             run N frames
  wait S               run frames until S seconds of game time have passed
  waitfor EXPR S       run frames until EXPR holds or S seconds passed; EXPR is
                       window NAME | nowindow NAME | scene NAME | flag NAME VALUE
  tap X Y              press and release the pointer at a screen point, one frame apart
  press X Y | move X Y | release X Y   the parts of a gesture
  tapnode PATH         tap the screen point of a scene node's world position
  click PATH           click the UI element at PATH under the UI root
  state                the game state: scene, windows, level, time scale and the game's flags
  prefs                every key of the preference store with its value
  setpref KEY int|float|string VALUE   write one preference and save the store
  node PATH            name, active flag, position, layer, tag and components of a node
  screenshot FILE      a PNG of what the window shows
  set NAME VALUE       a test switch: network none|carrier|lan|auto, language NAME|auto,
                       screen WIDTHxHEIGHT, safearea LEFT BOTTOM RIGHT TOP (insets in pixels),
                       focus false|true (the layers add their own)
  components           the component types the program can create
  quit                 end the program

The bot plays levels through this driver as a person would (LEVELS such as 1-240, 7 or 1,5,9):
  ./play --headless --bot LEVELS [--never-tap] [--table FILE]
)";
}
