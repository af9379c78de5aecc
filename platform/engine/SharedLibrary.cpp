/*
 * Wraps dlopen and dlsym, turning a failed open into a reason the caller can show.
 */
#include "platform/engine/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

std::optional<SharedLibrary> SharedLibrary::Open(const std::string& file, std::string& outError) {
    // RTLD_NOW resolves functions here, so a missing one fails the open.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        outError = reason ? reason : "cannot open " + file;
        return std::nullopt;
    }
    return SharedLibrary(handle, file);
}

void* SharedLibrary::Symbol(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace platform
