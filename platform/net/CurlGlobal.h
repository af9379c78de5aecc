#pragma once
// libcurl's process-wide set-up, done once before the first transfer of either HTTP facility.
namespace platform {

class CurlGlobal {
public:
    /// Thread-safe; later calls return at once.
    static void Init();
};

}  // namespace platform
