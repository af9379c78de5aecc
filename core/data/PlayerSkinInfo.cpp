/*
 * Adds clothes to the owned list without duplicates, by a linear search, and converts the record
 * to and from its stored JSON text through RecordJson.
 */
#include "core/data/PlayerSkinInfo.h"

#include "core/data/RecordJson.h"
#include "platform/io/Json.h"

#include <algorithm>

void PlayerSkinInfo::AddOwnSkin(int index) {
    if (!CheckSkinIsOwn(index)) OwnSkinList.push_back(index);
}

bool PlayerSkinInfo::CheckSkinIsOwn(int index) const {
    return std::find(OwnSkinList.begin(), OwnSkinList.end(), index) != OwnSkinList.end();
}

std::string PlayerSkinInfo::ToJson() const {
    platform::OrderedJson json;
    // The order of these assignments is the order of the members in the stored text.
    json["OwnSkinList"] = OwnSkinList;
    json["CurrentBoySkinIndex"] = CurrentBoySkinIndex;
    json["CurrentGirlSkinIndex"] = CurrentGirlSkinIndex;
    return json.dump();
}

std::optional<PlayerSkinInfo> PlayerSkinInfo::FromJson(std::string_view text, std::string& outError) {
    auto json = RecordJson::ParseObject(text, outError);
    if (!json) return std::nullopt;
    PlayerSkinInfo info;
    // The first member that fails ends the chain, so outError names that one and the later members
    // are not read.
    if (!RecordJson::ReadIntList(*json, "OwnSkinList", info.OwnSkinList, outError) ||
        !RecordJson::ReadInt(*json, "CurrentBoySkinIndex", info.CurrentBoySkinIndex, outError) ||
        !RecordJson::ReadInt(*json, "CurrentGirlSkinIndex", info.CurrentGirlSkinIndex, outError))
        return std::nullopt;
    return info;
}
