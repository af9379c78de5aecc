#pragma once
// The clothes the player owns (cloth keys in the order acquired, no duplicates) and the ones the boy
// and the girl wear; stored as one JSON text with the members in this order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlayerSkinInfo {
public:
    std::vector<int> OwnSkinList;
    int CurrentBoySkinIndex = 0;
    int CurrentGirlSkinIndex = 0;

    /// Appends unless already owned.
    void AddOwnSkin(int index);
    bool CheckSkinIsOwn(int index) const;
    void SetCurrentBoySkinIndex(int index) { CurrentBoySkinIndex = index; }
    void SetCurrentGirlSkinIndex(int index) { CurrentGirlSkinIndex = index; }
    int GetCurrentBoySkinIndex() const { return CurrentBoySkinIndex; }
    int GetCurrentGirlSkinIndex() const { return CurrentGirlSkinIndex; }

    /// {"OwnSkinList":[...],"CurrentBoySkinIndex":n,"CurrentGirlSkinIndex":n}, without spaces.
    std::string ToJson() const;
    /// Missing members keep their defaults; nothing (with outError) when the text is not such a record.
    static std::optional<PlayerSkinInfo> FromJson(std::string_view text, std::string& outError);
};
