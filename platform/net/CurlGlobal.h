#pragma once
// libcurl's process-wide set-up, done once before the first transfer of either HTTP facility, and the
// options every transfer of ours shares.
#include <string>

namespace platform {

class CurlGlobal {
public:
    /// Thread-safe; later calls return at once.
    static void Init();
    /// Sets the URL and our fixed policy on a curl easy handle (passed as void* so this header stays
    /// free of curl): certificates always verified, redirects followed to web addresses only, no signals.
    static void ApplyCommonOptions(void* easy, const std::string& url);
};

}  // namespace platform
