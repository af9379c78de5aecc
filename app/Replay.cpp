/*
 * Saves a recorded run as line-based text and reads it back, checking each line before the run is
 * handed over. Write puts out the header, the seed, the delta and then the events; Read insists on
 * the header first but takes the seed and the delta anywhere after it. Both directions share the
 * header text and the names of the pointer kinds, so the two name functions must be changed
 * together.
 */
#include "app/Replay.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace {
constexpr const char* Header = "lovetrack-replay 1";

const char* KindName(platform::PointerEvent::Kind kind) {
    switch (kind) {
        case platform::PointerEvent::Kind::Press: return "press";
        case platform::PointerEvent::Kind::Release: return "release";
        case platform::PointerEvent::Kind::Move: break;
    }
    return "move";
}

// An unknown name gives an empty result, which Read reports as a malformed line.
std::optional<platform::PointerEvent::Kind> KindFromName(const std::string& name) {
    if (name == "press") return platform::PointerEvent::Kind::Press;
    if (name == "release") return platform::PointerEvent::Kind::Release;
    if (name == "move") return platform::PointerEvent::Kind::Move;
    return std::nullopt;
}
}  // namespace

bool Replay::Write(const std::filesystem::path& file, std::string& outError) const {
    // Written beside the target and renamed, so an interrupted write never leaves half a report.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        // Seventeen significant digits bring a double back exactly, so a delta of 1.0 / 60 is
        // played back as the very value that was recorded.
        out << Header << '\n' << "seed " << Seed << '\n' << std::setprecision(17) << "fixed-dt " << FixedDt << '\n';
        for (const auto& recorded : Events)
            out << "event " << recorded.Frame << ' ' << KindName(recorded.Event.Type) << ' ' << recorded.Event.X << ' '
                << recorded.Event.Y << '\n';
        // Flushing makes late write errors, such as a full disk, show in the stream state tested
        // next. The end of the scope then closes the file before it is renamed.
        out.flush();
        if (!out) {
            outError = "cannot write " + partial.string();
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) outError = "cannot write " + file.string() + ": " + error.message();
    return !error;
}

std::optional<Replay> Replay::Read(const std::filesystem::path& file, std::string& outError) {
    std::ifstream in(file);
    if (!in) {
        outError = "cannot read " + file.string();
        return std::nullopt;
    }
    std::string line;
    if (!std::getline(in, line) || line != Header) {
        outError = file.string() + ": not a replay file (line 1)";
        return std::nullopt;
    }
    Replay replay;
    bool haveSeed = false, haveDt = false;
    std::int64_t lastFrame = 0;
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string word, kind, extra;
        fields >> word;
        bool ok = false;
        if (word == "seed") {
            ok = static_cast<bool>(fields >> replay.Seed) && !(fields >> extra);
            haveSeed = ok;
        } else if (word == "fixed-dt") {
            ok = static_cast<bool>(fields >> replay.FixedDt) && replay.FixedDt >= 0 && replay.FixedDt <= 1 && !(fields >> extra);
            haveDt = ok;
        } else if (word == "event") {
            platform::RecordedPointerEvent recorded;
            // Frames may repeat but not go back: after an event in frame 118 another in 118 is
            // taken and one in 117 is refused. The count starts at 0, so negative frames fail too.
            ok = static_cast<bool>(fields >> recorded.Frame >> kind >> recorded.Event.X >> recorded.Event.Y) &&
                 !(fields >> extra) && recorded.Frame >= lastFrame;
            const auto type = KindFromName(kind);
            ok = ok && type.has_value();
            if (ok) {
                recorded.Event.Type = *type;
                lastFrame = recorded.Frame;
                replay.Events.push_back(recorded);
            }
        }
        // A line with an unknown first word also ends here, because ok was never set.
        if (!ok) {
            outError = file.string() + ": malformed line " + std::to_string(number);
            return std::nullopt;
        }
    }
    if (!haveSeed || !haveDt) {
        outError = file.string() + ": the seed or the fixed delta is missing";
        return std::nullopt;
    }
    return replay;
}
