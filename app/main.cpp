#include "platform/log/Log.h"

int main() {
    platform::Log::Info("Love Track");
    return 0;
}
