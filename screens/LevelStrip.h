#pragma once
// The strip of the current stage's levels shared by the home screen and the HUD: the stage's icon on the
// left, the next stage's (the first after the last) on the right, one cell per level between them.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Node;
class Text;
}  // namespace platform
class LevelTipItem;

class LevelStrip {
public:
    LevelStrip() = delete;

    /// Fills gridNode ("LevelGridNode": "LevelGrid", "LeftIcon", "RightIcon") for PlayerData's current
    /// level; returns the cells made, in stage order.
    static std::vector<LevelTipItem*> Build(platform::Node* gridNode, std::string_view owner);
    /// "关卡 " and the current level's number.
    static std::string LevelText();
    /// The stage label shows the current level's kind; the level text gets the size both screens use.
    static void ShowStageLabel(platform::Text* levelText, platform::Text* stageLabel);
    /// The text of a level's kind by its ResultActionType_92; "" for any other value.
    static std::string_view StageLabel(int resultActionType);
};
