// The player's store as read back from disk: a whole store file that may be damaged or planted, or (for
// any other input) the text of the clothes and pet records inside a sound store. Whatever is read must
// come back unchanged after a restart, and a record that cannot be read must be kept, not lost.
#include "FuzzScratch.h"

#include "core/data/PlayerData.h"
#include "core/data/PlayerPetInfo.h"
#include "core/data/PlayerSkinInfo.h"
#include "core/define/ConstantDefine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

using platform::PlayerPrefs;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool HoldsText(const std::string& text) {
    for (const auto& [key, value] : PlayerPrefs::Entries())
        if (const std::string* stored = std::get_if<std::string>(&value); stored && *stored == text) return true;
    return false;
}

// A record read from the store writes itself out as a text that reads back as the same record.
template <class Record>
void CheckRoundTrip(const Record& record) {
    std::string error;
    std::optional<Record> again = Record::FromJson(record.ToJson(), error);
    Check(again && again->ToJson() == record.ToJson());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzsupport::Scratch scratch;
    const std::filesystem::path store = scratch / "prefs.db";
    constexpr std::string_view kStoreHeader("SQLite format 3\0", 16);
    const bool wholeFile = bytes.starts_with(kStoreHeader);
    if (wholeFile) {
        std::ofstream(store, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    } else {
        Check(PlayerPrefs::Open(store));
        PlayerPrefs::SetInt(ConstantDefine::FIRST_RUN, 1);
        PlayerPrefs::SetString(ConstantDefine::SKIN_INFO_JSON, bytes);
        PlayerPrefs::SetString(ConstantDefine::PET_INFO_JSON, bytes);
        PlayerPrefs::Close();
    }

    const bool opened = PlayerPrefs::Open(store);
    const bool writable = opened && !PlayerPrefs::IsReadOnly();
    PlayerData::Reset();
    PlayerData::Init();
    Check(PlayerData::SkinInfo() && PlayerData::PetInfo());
    CheckRoundTrip(*PlayerData::SkinInfo());
    CheckRoundTrip(*PlayerData::PetInfo());
    if (!wholeFile) {
        std::string error;
        if (!bytes.empty() && !PlayerSkinInfo::FromJson(bytes, error)) Check(HoldsText(std::string(bytes)));
    }
    PlayerPrefs::Save();
    const auto entries = PlayerPrefs::Entries();
    PlayerPrefs::Close();
    PlayerData::Reset();

    if (writable) {
        Check(PlayerPrefs::Open(store));
        Check(PlayerPrefs::Entries() == entries);
        PlayerPrefs::Close();
    }
    return 0;
}
