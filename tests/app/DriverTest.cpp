#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using nlohmann::json;
using testsupport::GameRun;
using testsupport::RunGame;
using testsupport::TempDir;

TEST(Driver, AnswersEveryCommandWithOneJsonLine) {
    TempDir data;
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
    ASSERT_EQ(run.Answers.size(), 12u) << run.Log;
    const json& state = run.Answers[0];
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["scene"], "Launch");
    EXPECT_TRUE(state["windows"].is_array());
    EXPECT_TRUE(state.contains("level"));
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(run.Answers[1], (json{{"ok", true}, {"frame", 11}}));
    EXPECT_EQ(run.Answers[2]["ok"], true);
    EXPECT_EQ(run.Answers[3], (json{{"ok", true}, {"held", true}}));
    EXPECT_EQ(run.Answers[4], (json{{"ok", true}, {"held", false}}));
    for (int i : {5, 6, 7, 8, 9}) {
        EXPECT_EQ(run.Answers[i]["ok"], false) << i;
        EXPECT_TRUE(run.Answers[i]["error"].is_string()) << i;
    }
    // A fixed delta makes `wait 1` exactly 60 frames and `waitfor ... 0.5` exactly 30.
    EXPECT_EQ(run.Answers[10]["frame"], 11 + 60 + 30);
    EXPECT_EQ(run.Answers[11], (json{{"ok", true}}));
}

TEST(Driver, PreferencesWrittenByTheDriverSurviveARestart) {
    TempDir data;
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
    EXPECT_EQ(prefs["Volume"], 0.25);
    EXPECT_FALSE(prefs.contains("Broken"));
}

// An acknowledged setpref is on disk: killing the program right after the answer loses nothing.
TEST(Driver, AcknowledgedPreferenceWriteSurvivesKill9) {
    TempDir data;
    int toGame[2], fromGame[2];
    ASSERT_EQ(pipe(toGame), 0);
    ASSERT_EQ(pipe(fromGame), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        close(toGame[1]);
        close(fromGame[0]);
        std::string program = testsupport::GameProgram().string();
        std::string dataDir = data.Path().string();
        execl(program.c_str(), program.c_str(), "--headless", "--exec", "-", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    std::string commands = "setpref KEPT int 42\n";
    ASSERT_EQ(write(toGame[1], commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
    FILE* answers = fdopen(fromGame[0], "r");
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, answers), nullptr);
    EXPECT_EQ(json::parse(line), (json{{"ok", true}}));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    fclose(answers);
    close(toGame[1]);

    GameRun after = RunGame(data.Path(), "prefs\n");
    ASSERT_EQ(after.Answers.size(), 1u) << after.Log;
    EXPECT_EQ(after.Answers[0]["prefs"]["KEPT"], 42);
}

TEST(Driver, BadOptionsAreRefusedAndHelpListsEverything) {
    TempDir data;
    std::string program = testsupport::GameProgram().string();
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

TEST(Driver, PlatformSwitchesCheckTheirValues) {
    TempDir data;
    GameRun run = RunGame(data.Path(),
                          "set network none\n"
                          "set network sometimes\n"
                          "set screen 720x1280\n"
                          "set screen wide\n"
                          "set language ChineseSimplified\n"
                          "set language Klingon\n");
    ASSERT_EQ(run.Answers.size(), 6u) << run.Log;
    for (int i : {0, 2, 4})
        EXPECT_EQ(run.Answers[i], (json{{"ok", true}})) << i;
    for (int i : {1, 3, 5})
        EXPECT_EQ(run.Answers[i]["ok"], false) << i;
}

TEST(Driver, FocusSwitchSendsTheGameToTheBackgroundAndBack) {
    TempDir data;
    GameRun run = RunGame(data.Path(), "set focus false\nframes 2\nset focus true\nset focus maybe\nquit\n");
    ASSERT_EQ(run.Answers.size(), 5u) << run.Log;
    EXPECT_EQ(run.Answers[0]["ok"], true);
    EXPECT_EQ(run.Answers[2]["ok"], true);
    EXPECT_EQ(run.Answers[3]["ok"], false);
}
