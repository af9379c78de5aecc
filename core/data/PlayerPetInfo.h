#pragma once
// The pets the player owns (pet keys in the order acquired, no duplicates) and the one worn (0: none);
// stored as one JSON text with the members in this order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlayerPetInfo {
public:
    std::vector<int> OwnPetList;
    int CurrentPetIndex = 0;

    /// Appends unless already owned.
    void AddOwnPet(int index);
    /// The pet record's ownership test carries the clothes record's name.
    bool CheckSkinIsOwn(int index) const;
    void SetCurrentPetIndex(int index) { CurrentPetIndex = index; }
    int GetCurrentPetIndex() const { return CurrentPetIndex; }

    /// {"OwnPetList":[...],"CurrentPetIndex":n}, without spaces.
    std::string ToJson() const;
    /// Missing members keep their defaults; nothing (with outError) when the text is not such a record.
    static std::optional<PlayerPetInfo> FromJson(std::string_view text, std::string& outError);
};
