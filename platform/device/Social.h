#pragma once
// The platform's game-services sign-in. The desktop has no game-services account, so the answer is a
// failure unless a test or bot makes the services available.
//
// Main thread only.
#include <functional>
#include <string>

namespace platform {

class Social {
public:
    using AuthenticateCallback = std::function<void(bool success, const std::string& message)>;

    /// Signs the local player in. The callback runs on the main thread at the next Device::Update, never
    /// inside this call, as with a real service.
    static void Authenticate(AuthenticateCallback callback);

    /// Test switch: whether sign-in succeeds (default false).
    static void SetServicesAvailable(bool available);
};

}  // namespace platform
