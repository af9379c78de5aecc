/*
 * Runs the real game program as a child process and checks its command driver from outside, by its
 * JSON answers, exit codes and the files it leaves. Scripts known beforehand go through RunGame,
 * which hands back the answers, exit code and log together. Tests that must signal or kill the
 * program between two steps use PipedGame, where a command is sent and its answer read before the
 * next step. Command-line options are tried through the shell. Where stored data matters, a second
 * run over the same data folder shows what reached the disk.
 */
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

using nlohmann::json;
using testsupport::GameRun;
using testsupport::RunGame;
using testsupport::TempDir;

TEST(Driver, AnswersEveryCommandWithOneJsonLine) {
    TempDir data;
    // Twelve of these lines are answered, up to and including quit. The comment and the blank line
    // get no answer, and neither does the state after quit, because the program has already
    // stopped reading.
    GameRun run = RunGame(data.Path(),
                          "# a comment, then a blank line\n\n"
                          "state\n"
                          "frames 10\n"
                          "wait 1\n"
                          "waitfor scene Launch 1\n"
                          "waitfor scene Elsewhere 0.5\n"
                          "waitfor nonsense 1\n"
                          "node Missing/Node\n"
                          "frames -3\n"
                          "bogus 1 2\n"
                          "set no-such-switch 1\n"
                          "state\n"
                          "quit\n"
                          "state\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Log;
    // Stops here on a wrong count, since the lines below index into the answers.
    ASSERT_EQ(run.Answers.size(), 12u) << run.Log;
    const json& state = run.Answers[0];
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["scene"], "Launch");
    EXPECT_TRUE(state["windows"].is_array());
    EXPECT_TRUE(state.contains("level"));
    EXPECT_EQ(state["timeScale"], 1.0);
    // One frame has already run when the first command is taken, so ten more give 11.
    EXPECT_EQ(run.Answers[1], (json{{"ok", true}, {"frame", 11}}));
    EXPECT_EQ(run.Answers[2]["ok"], true);
    EXPECT_EQ(run.Answers[3], (json{{"ok", true}, {"held", true}}));
    // A condition that does not come true in time is still a successful command, with held false.
    // Only a condition the driver does not know, like the one after it, is an error.
    EXPECT_EQ(run.Answers[4], (json{{"ok", true}, {"held", false}}));
    // These are the unknown condition, the missing node, the negative frame count, the unknown
    // command and the unknown switch. None of them may end the run or use up a frame, or the frame
    // number checked next would not be 101.
    for (int i : {5, 6, 7, 8, 9}) {
        EXPECT_EQ(run.Answers[i]["ok"], false) << i;
        EXPECT_TRUE(run.Answers[i]["error"].is_string()) << i;
    }
    // A fixed delta makes `wait 1` exactly 60 frames and `waitfor ... 0.5` exactly 30.
    EXPECT_EQ(run.Answers[10]["frame"], 11 + 60 + 30);
    EXPECT_EQ(run.Answers[11], (json{{"ok", true}}));
}

// Bytes that are not UTF-8 in a command or in a stored string still get valid JSON answers, also after a
// restart that reads the stored string back.
TEST(Driver, AnswersStayValidJsonForBytesThatAreNotUtf8) {
    TempDir data;
    // Each bad sequence is broken in its own way: ff and fe never occur in UTF-8, while c3 and e9
    // announce further bytes that do not follow. When editing these, remember that a hex escape
    // swallows all hex digits after it, so a letter from a to f must not come next.
    GameRun first = RunGame(data.Path(),
                            "bogus\xff\xfe\n"
                            "node Missing\xc3/Node\n"
                            "setpref Name string caf\xe9 \xff\n"
                            "prefs\n"
                            "quit\n");
    EXPECT_EQ(first.ExitCode, 0) << first.Log;
    ASSERT_EQ(first.Answers.size(), 5u) << first.Log;
    EXPECT_EQ(first.Answers[0]["ok"], false);
    EXPECT_EQ(first.Answers[1]["ok"], false);
    EXPECT_EQ(first.Answers[2]["ok"], true);
    // Each bad byte turns into one replacement character, and the valid text around it stays as it
    // was.
    EXPECT_EQ(first.Answers[3]["prefs"]["Name"], "caf\uFFFD \uFFFD");
    GameRun second = RunGame(data.Path(), "prefs\nquit\n");
    EXPECT_EQ(second.ExitCode, 0) << second.Log;
    ASSERT_EQ(second.Answers.size(), 2u) << second.Log;
    EXPECT_EQ(second.Answers[0]["prefs"]["Name"], "caf\uFFFD \uFFFD");
}

TEST(Driver, NumbersAtTheEdgesAreTakenOrRefusedClearly) {
    TempDir data;
    // 1e-46 is smaller than the smallest float and rounds to 0, which is accepted. 1e39 is above
    // the largest float, about 3.4e38, and is refused. 1e18 is a valid number but far too long a
    // wait, so its error must say so.
    GameRun run = RunGame(data.Path(),
                          "setpref Tiny float 1e-46\n"
                          "setpref Huge float 1e39\n"
                          "wait 1e18\n"
                          "prefs\n"
                          "quit\n");
    ASSERT_EQ(run.Answers.size(), 5u) << run.Log;
    EXPECT_EQ(run.Answers[0]["ok"], true);
    EXPECT_EQ(run.Answers[1]["ok"], false);
    EXPECT_EQ(run.Answers[2]["ok"], false);
    EXPECT_NE(run.Answers[2]["error"].get<std::string>().find("too long"), std::string::npos);
    EXPECT_EQ(run.Answers[3]["prefs"]["Tiny"], 0.0);
    // A refused value must leave no entry at all, not a zero or an infinity.
    EXPECT_FALSE(run.Answers[3]["prefs"].contains("Huge"));
}

TEST(Driver, PreferencesWrittenByTheDriverSurviveARestart) {
    TempDir data;
    // There is no quit, so the end of the input ends the run. The string value takes the rest of
    // its line, with spaces and quotes. The two Broken lines fail for different reasons, a value
    // that is no integer and an unknown type.
    GameRun first = RunGame(data.Path(),
                            "setpref COIN_COUNT int 150\n"
                            "setpref SkinInfoJson string {\"a\": \"b c\"}\n"
                            "setpref Volume float 0.25\n"
                            "setpref Broken int twelve\n"
                            "setpref Broken color 1\n");
    ASSERT_EQ(first.Answers.size(), 5u) << first.Log;
    EXPECT_EQ(first.Answers[0], (json{{"ok", true}}));
    EXPECT_EQ(first.Answers[3]["ok"], false);
    EXPECT_EQ(first.Answers[4]["ok"], false);
    GameRun second = RunGame(data.Path(), "prefs\n");
    ASSERT_EQ(second.Answers.size(), 1u) << second.Log;
    // The game's start-up adds its own records beside the three written here.
    const json& prefs = second.Answers[0]["prefs"];
    EXPECT_EQ(prefs["COIN_COUNT"], 150);
    EXPECT_EQ(prefs["SkinInfoJson"], "{\"a\": \"b c\"}");
    // 0.25 is exact in binary, so the stored float equals the double written here; a value such as
    // 0.1 would not.
    EXPECT_EQ(prefs["Volume"], 0.25);
    EXPECT_FALSE(prefs.contains("Broken"));
}

// An acknowledged setpref is on disk: killing the program right after the answer loses nothing.
namespace {

// The program under a driver fed through a pipe, answering through another, as a bot runs it.
struct PipedGame {
    // Stays -1 if the pipes or the fork fail. The constructor reports nothing itself, so a test
    // must check that this is above 0 before it sends or reads.
    pid_t Child = -1;
    int ToGame = -1;
    FILE* Answers = nullptr;

    explicit PipedGame(const std::filesystem::path& dataDir) {
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        Child = fork();
        if (Child == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            // The child must drop its copy of the writing end of its own input, or it would never
            // see the end of that input.
            close(toGame[1]);
            close(fromGame[0]);
            std::string program = testsupport::GameProgram().string();
            std::string data = dataDir.string();
            execl(program.c_str(), program.c_str(), "--headless", "--exec", "-", "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only if the program could not be started. _exit skips the exit handlers and
            // buffered output that the child inherited from the test process.
            _exit(127);
        }
        // The parent gives up the child's ends, so that reading the answers meets the end of the
        // stream once the program is gone instead of blocking.
        close(toGame[0]);
        close(fromGame[1]);
        ToGame = toGame[1];
        Answers = fdopen(fromGame[0], "r");
    }
    ~PipedGame() {
        // A result of 0 means the child is still running, so it is killed and reaped. If
        // WaitForExit has already reaped it, waitpid returns -1 and no signal goes to a process
        // number that may by then belong to another program.
        if (Child > 0 && waitpid(Child, nullptr, WNOHANG) == 0) {
            kill(Child, SIGKILL);
            waitpid(Child, nullptr, 0);
        }
        if (Answers) fclose(Answers);
        if (ToGame >= 0) close(ToGame);
    }
    // Commands must bring their own line ends. A partial write counts as a failure.
    bool Send(const std::string& commands) const {
        return write(ToGame, commands.data(), commands.size()) == static_cast<ssize_t>(commands.size());
    }
    json Answer() const {
        // Blocks until a line arrives. The line must fit in 4095 characters. The end of the stream
        // gives a null value and broken JSON a discarded one, so a comparison with the expected
        // answer fails without an exception.
        char line[4096] = {};
        return fgets(line, sizeof line, Answers) ? json::parse(line, nullptr, false) : json();
    }
    /// The exit status once the program has ended within the time, or nothing.
    std::optional<int> WaitForExit(std::chrono::milliseconds within) const {
        const auto end = std::chrono::steady_clock::now() + within;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            // Returns the raw wait status, which the caller must take apart with macros such as
            // WIFEXITED. This call also reaps the child, so it can succeed only once.
            if (waitpid(Child, &status, WNOHANG) == Child) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
};

}  // namespace

TEST(Driver, AcknowledgedPreferenceWriteSurvivesKill9) {
    TempDir data;
    {
        // The inner scope matters: the destructor waits for the killed program to be gone before
        // the second run opens the same data folder.
        PipedGame game(data.Path());
        ASSERT_GT(game.Child, 0);
        ASSERT_TRUE(game.Send("setpref KEPT int 42\n"));
        // The answer has to be read before the kill, because only an acknowledged write is
        // promised to survive. SIGKILL cannot be caught, so nothing can be saved on the way out.
        EXPECT_EQ(game.Answer(), (json{{"ok", true}}));
        kill(game.Child, SIGKILL);
    }
    GameRun after = RunGame(data.Path(), "prefs\n");
    ASSERT_EQ(after.Answers.size(), 1u) << after.Log;
    EXPECT_EQ(after.Answers[0]["prefs"]["KEPT"], 42);
}

// A terminal's Ctrl+C or a supervisor's SIGTERM ends a headless run at once, whether it is running a long
// command or waiting for the next one, and the program leaves normally.
TEST(Driver, SignalsStopAHeadlessRunWithinAFrame) {
    // The empty second case leaves the program waiting for input on a pipe that stays open, so it
    // cannot end just because its input did.
    for (const char* pending : {"wait 100000\n", ""}) {
        SCOPED_TRACE(*pending ? "during a wait" : "while waiting for a command");
        TempDir data;
        PipedGame game(data.Path());
        ASSERT_GT(game.Child, 0);
        ASSERT_TRUE(game.Send(std::string("state\n") + pending));
        EXPECT_EQ(game.Answer()["ok"], true);
        // The answer to state shows that start-up is over; the pause then gives the program time
        // to get into the long wait or back to reading.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(game.Child, SIGTERM);
        const auto status = game.WaitForExit(std::chrono::seconds(5));
        ASSERT_TRUE(status.has_value()) << "still running after SIGTERM";
        // True only if the program ended by itself. Death by the signal's default action would
        // also stop it in time but fails here.
        EXPECT_TRUE(WIFEXITED(*status));
    }
}

TEST(Driver, BadOptionsAreRefusedAndHelpListsEverything) {
    TempDir data;
    std::string program = testsupport::GameProgram().string();
    // std::system returns a wait status, so the exit code has to be taken out of it. A bad option
    // gives 2, while the stats test further down expects 1 for a failed write.
    EXPECT_EQ(WEXITSTATUS(std::system((program + " --frames many 2>/dev/null").c_str())), 2);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " --no-such-option 2>/dev/null").c_str())), 2);
    FILE* help = popen((program + " --help").c_str(), "r");
    std::string text;
    for (char buffer[512]; fgets(buffer, sizeof buffer, help);)
        text += buffer;
    EXPECT_EQ(pclose(help), 0);
    for (const char* word :
         {"--headless", "--data-dir", "--seed", "--fixed-dt", "--frames", "--window", "--screenshot",
          "--exec", "--help", "waitfor", "tapnode", "setpref", "screenshot"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

TEST(Driver, StatsWriteOneRowPerFrameAndAFailedWriteFailsTheRun) {
    TempDir data;
    // Ends with the option name and a space, so that each call below only has to append its own
    // quoted path.
    std::string program = testsupport::GameProgram().string() + " --headless --data-dir '" +
                          data.Path().string() + "' --fixed-dt 0.02 --frames 5 --stats ";
    const std::filesystem::path file = data.Path() / "stats.csv";
    ASSERT_EQ(WEXITSTATUS(std::system((program + "'" + file.string() + "' 2>/dev/null").c_str())), 0);
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "frame,ms,allocations");
    int frame = 0;
    for (; std::getline(in, line); ++frame) {
        double ms = -1;
        char comma = 0;
        int index = -1;
        std::istringstream row(line);
        // Reads the index, the separator and the time, and stops before the allocation column.
        ASSERT_TRUE(row >> index >> comma >> ms) << line;
        EXPECT_EQ(index, frame);
        EXPECT_GE(ms, 0.0);
    }
    // The loop counts rows from 0, so the indexes run from 0 to 4 and the count ends at 5.
    EXPECT_EQ(frame, 5);
    const std::string missing = (data.Path() / "no-such-folder" / "stats.csv").string();
    EXPECT_EQ(WEXITSTATUS(std::system((program + "'" + missing + "' 2>/dev/null").c_str())), 1);
}

TEST(Driver, PlatformSwitchesCheckTheirValues) {
    TempDir data;
    // Good and bad values alternate, so the even answers succeed and the odd ones fail. The order
    // matters for the last lines: the safe area is measured against the 720x1280 screen set
    // earlier, where 60 + 110 fits but 700 + 700 = 1400 does not.
    GameRun run = RunGame(data.Path(),
                          "set network none\n"
                          "set network sometimes\n"
                          "set screen 720x1280\n"
                          "set screen wide\n"
                          "set language ChineseSimplified\n"
                          "set language Klingon\n"
                          "set safearea 0 60 0 110\n"
                          "set safearea 0 700 0 700\n");  // more than the 1280 high screen
    ASSERT_EQ(run.Answers.size(), 8u) << run.Log;
    for (int i : {0, 2, 4, 6})
        EXPECT_EQ(run.Answers[i], (json{{"ok", true}})) << i;
    for (int i : {1, 3, 5, 7})
        EXPECT_EQ(run.Answers[i]["ok"], false) << i;
}

TEST(Driver, FocusSwitchSendsTheGameToTheBackgroundAndBack) {
    TempDir data;
    // The two frames run while the focus is away, so the driver has to go on answering in the
    // background; otherwise the count of five would not be reached.
    GameRun run = RunGame(data.Path(), "set focus false\nframes 2\nset focus true\nset focus maybe\nquit\n");
    ASSERT_EQ(run.Answers.size(), 5u) << run.Log;
    EXPECT_EQ(run.Answers[0]["ok"], true);
    EXPECT_EQ(run.Answers[2]["ok"], true);
    EXPECT_EQ(run.Answers[3]["ok"], false);
}
