/*
 * Keeps level entry texts in one process-wide map that callers fill, clear and look up by id.
 */
#include "content/WebResDataManager.h"

#include "platform/log/Log.h"

std::map<int, std::string>& WebResDataManager::LevelResDic() {
    static std::map<int, std::string> levels;
    return levels;
}

void WebResDataManager::AddLevelRes(int id, std::string text) {
    // Adding an id that is already present replaces its text.
    LevelResDic()[id] = std::move(text);
}

void WebResDataManager::ClearRes() {
    LevelResDic().clear();
}

std::string WebResDataManager::GetLevelRes(int id) {
    // Uses find because operator[] would insert an empty entry for an unknown id.
    const auto found = LevelResDic().find(id);
    if (found == LevelResDic().end()) {
        platform::Log::Warning("fail to find level res path, levelId " + std::to_string(id));
        return "";
    }
    return found->second;
}
