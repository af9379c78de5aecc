/*
 * Starts Xvfb as a child, blocks until it reports its display number through a pipe, and points
 * DISPLAY at it for this process and the programs it starts later. The destructor resets the
 * variable and then stops and reaps the server.
 */
#include "PrivateDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testsupport {

PrivateDisplay::PrivateDisplay() {
    int numbers[2];
    if (pipe(numbers) != 0) return;
    server_ = fork();
    if (server_ == 0) {
        close(numbers[0]);
        std::string fd = std::to_string(numbers[1]);
        // Xvfb picks a free display number and writes it to the descriptor once it accepts clients.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, a server that fails to start ends the read below instead
    // of leaving it waiting forever.
    close(numbers[1]);
    std::string number;
    char c;
    while (read(numbers[0], &c, 1) == 1 && c != '\n') number += c;
    close(numbers[0]);
    if (server_ < 0 || number.empty()) return;
    // A reported 99 becomes ":99".
    display_ = ":" + number;
    if (const char* previous = std::getenv("DISPLAY")) {
        previous_ = previous;
        hadPrevious_ = true;
    }
    setenv("DISPLAY", display_.c_str(), 1);
}

PrivateDisplay::~PrivateDisplay() {
    if (hadPrevious_)
        setenv("DISPLAY", previous_.c_str(), 1);
    else
        unsetenv("DISPLAY");
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

}  // namespace testsupport
