/*
 * Keeps the owned-pet list free of duplicates and turns the record into its stored JSON text and
 * back, leaving the type checks of the members to RecordJson.
 */
#include "core/data/PlayerPetInfo.h"

#include "core/data/RecordJson.h"
#include "platform/io/Json.h"

#include <algorithm>

void PlayerPetInfo::AddOwnPet(int index) {
    if (!CheckSkinIsOwn(index)) OwnPetList.push_back(index);
}

bool PlayerPetInfo::CheckSkinIsOwn(int index) const {
    return std::find(OwnPetList.begin(), OwnPetList.end(), index) != OwnPetList.end();
}

std::string PlayerPetInfo::ToJson() const {
    platform::OrderedJson json;
    json["OwnPetList"] = OwnPetList;
    json["CurrentPetIndex"] = CurrentPetIndex;
    return json.dump();
}

std::optional<PlayerPetInfo> PlayerPetInfo::FromJson(std::string_view text, std::string& outError) {
    auto json = RecordJson::ParseObject(text, outError);
    if (!json) return std::nullopt;
    // Reading starts from a default record, so {} gives an empty list and pet 0, and a failed read
    // drops info whole.
    PlayerPetInfo info;
    if (!RecordJson::ReadIntList(*json, "OwnPetList", info.OwnPetList, outError) ||
        !RecordJson::ReadInt(*json, "CurrentPetIndex", info.CurrentPetIndex, outError))
        return std::nullopt;
    return info;
}
