#pragma once
// The downloadable main levels of the last configuration reply, as the raw JSON text of each entry by
// level id. In memory only.
#include <map>
#include <string>

class WebResDataManager {
public:
    static void AddLevelRes(int id, std::string text);
    static void ClearRes();
    /// "" with a warning when the level is not listed.
    static std::string GetLevelRes(int id);

    static std::map<int, std::string>& LevelResDic();
};
