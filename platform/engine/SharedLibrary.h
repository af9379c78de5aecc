#pragma once
// A shared library opened at run time, for the few that only some runs use (the network and ZIP
// libraries): linked to the program, every start would map each of them and the libraries they bring,
// and search them all for every symbol any library refers to.
#include <optional>
#include <string>

namespace platform {

class SharedLibrary {
public:
    /// Opens file (a name the dynamic loader looks up, or a path); it stays loaded for the rest of the
    /// process. Nothing, with the loader's reason, when it cannot be opened.
    static std::optional<SharedLibrary> Open(const std::string& file, std::string& outError);

    /// Points function at the library's symbol of that name; false, with a reason naming both, when the
    /// library has no such symbol.
    template <class Function>
    bool Find(Function& function, const char* name, std::string& outError) const {
        function = reinterpret_cast<Function>(Symbol(name));
        if (!function) outError = file_ + " has no " + name;
        return function != nullptr;
    }

private:
    SharedLibrary(void* handle, std::string file) : handle_(handle), file_(std::move(file)) {}
    void* Symbol(const char* name) const;

    void* handle_;
    std::string file_;
};

}  // namespace platform
