/*
 * Builds one shell command that runs the game with a script file, sends its two output streams to
 * separate files and waits for it to end. The files are then read back into the exit code, the log
 * and the parsed answers.
 */
#include "GameProcess.h"

#include "TestSupport.h"

#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// Inside single quotes the shell treats only the quote itself specially, so each one closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

GameRun RunGame(const std::filesystem::path& dataDir, const std::string& script,
                const std::vector<std::string>& extraArgs, int timeoutSeconds) {
    TempDir work;
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(work / "script.txt") << script;
    std::string command = "timeout " + std::to_string(timeoutSeconds) + " " + Quote(GameProgram().string()) +
                          " --headless --fixed-dt 0.016666666666666666 --exec " +
                          Quote((work / "script.txt").string()) + " --data-dir " + Quote(dataDir.string());
    for (const std::string& arg : extraArgs)
        command.append(" ").append(Quote(arg));
    // append, not +=: g++ 12 -O3 reports a false -Wrestrict on `s += " " + temporary`.
    command.append(" >").append(Quote((work / "out.txt").string()));
    command.append(" 2>").append(Quote((work / "err.txt").string()));
    int status = std::system(command.c_str());
    GameRun run;
    // A run stopped by the timeout command gives 124; -1 means the shell itself did not exit
    // normally.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Log = ReadAll(work / "err.txt");
    std::istringstream lines(ReadAll(work / "out.txt"));
    // A line that is not JSON becomes a discarded value instead of throwing, so later answers keep
    // their places.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.Answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

}  // namespace testsupport
