/*
 * Remembers the MD5 of a level's first resource in PlayerPrefs under the level's id; an unknown
 * level reads as empty.
 */
#include "content/ResItem.h"

#include "platform/prefs/PlayerPrefs.h"

void ResItem::SetMD5(const WebApiLevelConfig& config) {
    if (config.resources.empty()) return;
    platform::PlayerPrefs::SetString("LevelMD5_" + std::to_string(config.id), config.resources[0].md5);
    platform::PlayerPrefs::Save();
}

std::string ResItem::GetMD5(int id) {
    return platform::PlayerPrefs::GetString("LevelMD5_" + std::to_string(id), "");
}
