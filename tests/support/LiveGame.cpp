/*
 * Forks the game with two pipes as its standard input and output, then talks to it in lock step:
 * one command line out, one answer line back. Quit ends the conversation and collects the exit
 * code, and the destructor relies on it too.
 */
#include "LiveGame.h"

#include "TestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

LiveGame::LiveGame(const std::filesystem::path& dataDir, const std::vector<std::string>& args,
                   const std::filesystem::path& program) {
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
    child_ = fork();
    if (child_ == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        // The child drops the parent's ends; if it kept this one, it would never see the end of
        // its own input.
        close(toGame[1]);
        close(fromGame[0]);
        // A real X window, whatever driver the test itself runs with.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::vector<std::string> words = {
            program.string(), "--exec", "-", "--data-dir", dataDir.string(), "--fixed-dt", "0.016666666666666666"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers refer into words, which must not change from here until execv.
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the test process.
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    input_ = toGame[1];
    output_ = fdopen(fromGame[0], "r");
}

LiveGame::~LiveGame() {
    Quit();
}

nlohmann::json LiveGame::Command(const std::string& line) {
    if (input_ < 0) return nullptr;
    std::string text = line + "\n";
    if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return nullptr;
    std::string answer;
    // An answer longer than the buffer arrives in pieces of up to 4095 characters, which are
    // joined until the newline.
    for (char buffer[4096]; fgets(buffer, sizeof buffer, output_);) {
        answer += buffer;
        if (!answer.empty() && answer.back() == '\n') break;
    }
    return answer.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(answer, nullptr, false);
}

int LiveGame::Quit() {
    // A repeated call, such as the destructor's after an explicit Quit, returns the remembered
    // code.
    if (child_ <= 0) return exitCode_;
    Command("quit");
    close(input_);
    input_ = -1;
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    if (output_) fclose(output_);
    output_ = nullptr;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode_;
}

}  // namespace testsupport
