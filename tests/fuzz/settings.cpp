// The packaged settings file ("settingasset.json") is overwritten by whoever ships or patches the game.
#include "base/settings/SettingAsset.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    // A new asset for each input keeps values accepted from an earlier one out of the comparison
    // with the defaults.
    MOSSA::SettingAsset asset;
    const MOSSA::SettingAsset defaults;
    // A refusal is judged by two values and the sizes of two lists. The getters after this block
    // run in either case, on overwritten settings as well as on the defaults.
    if (!asset.OverwriteFromJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) {
        // A refused file changes nothing.
        if (asset.GameName != defaults.GameName || asset.code1 != defaults.code1 ||
            asset.channels.size() != defaults.channels.size() ||
            asset.CommandPostions.size() != defaults.CommandPostions.size())
            std::abort();
    }
    (void)asset.GetCurrent();
    (void)asset.GetBaseUrl();
    (void)asset.PingUrl();
    (void)asset.GetCopyRightString();
    return 0;
}
