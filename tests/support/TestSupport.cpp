/*
 * Makes throwaway folders for tests and moves whole files to and from disk as raw bytes, keeping
 * no state outside each TempDir.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and path_ takes it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "lovetrack-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::filesystem::path GameProgram() {
    return GAME_PROGRAM_PATH;
}

}  // namespace testsupport
