#pragma once
// An X server of the test's own (Xvfb on a free display number), so a test that compares the screen
// with a screenshot never sees another test's window. Sets DISPLAY for this process while it lives.
#include <sys/types.h>

#include <string>

namespace testsupport {

class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    /// False when Xvfb could not be started.
    bool Ready() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }

private:
    pid_t server_ = -1;
    std::string display_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace testsupport
