/*
 * Turns the command line into options and runs the application with them; a bad option ends the
 * program with exit code 2, a help request with 0.
 */
#include "app/Application.h"
#include "app/Options.h"
#include "platform/engine/AllocationHooks.h"  // --stats counts the heap allocations of each frame

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = Options::Parse(args, error);
    if (!options) {
        std::cerr << "lovetrack: " << error << "\n";
        return 2;
    }
    if (options->Help) {
        std::cout << Options::HelpText();
        return 0;
    }
    Application application(std::move(*options));
    return application.Run();
}
