/*
 * Answers sign-in requests from one flag, through Device's queue.
 */
#include "platform/device/Social.h"

#include "platform/device/Device.h"

namespace platform {
namespace {

bool g_available = false;

}  // namespace

void Social::Authenticate(AuthenticateCallback callback) {
    // Read now, so switching the services before the next Update does not change this answer.
    bool success = g_available;
    Device::Post([callback = std::move(callback), success] {
        if (callback)
            callback(success, success ? "signed in" : "game services are not available on this device");
    });
}

void Social::SetServicesAvailable(bool available) {
    g_available = available;
}

}  // namespace platform
