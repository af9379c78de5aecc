#pragma once
// Driver commands read line by line on a thread of their own, so a windowed game keeps drawing while it
// waits for the next command. The main thread takes lines with TryTake or Take.
#include <functional>
#include <istream>
#include <memory>
#include <string>

class CommandSource {
public:
    /// Reads from a stream that outlives the program's use of it (standard input).
    explicit CommandSource(std::istream& input);
    /// Reads from a stream it owns (an opened script file).
    explicit CommandSource(std::unique_ptr<std::istream> input);
    ~CommandSource();
    CommandSource(const CommandSource&) = delete;
    CommandSource& operator=(const CommandSource&) = delete;

    /// The next line if one is ready.
    bool TryTake(std::string& outLine);
    /// Waits for the next line; false at the end of the input, or once stop() says so (polled, so a
    /// signal ends the wait while the reader thread still blocks on its input).
    bool Take(std::string& outLine, const std::function<bool()>& stop = {});

private:
    struct Shared;
    // Shared with the reader thread, which may outlive this object while it blocks on standard input.
    std::shared_ptr<Shared> shared_;
};
