#pragma once
// Swaps a heaven/hell level's scenery once the player has chosen: the heaven or hell set comes in, the
// normal set, the roads tagged "HideRoad" and the player's lane marks of the normal track go, and the marks
// of the chosen track show. Then it switches itself off. A level without that scenery ignores the choice.
#include "core/define/LevelChangeType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

class BackgroundChangeController : public platform::Component {
public:
    /// Children "Heaven", "Hell" and "Normal" of the scene object "ChangeNode".
    platform::Handle<platform::Node> HeavenNode;
    platform::Handle<platform::Node> HellNode;
    platform::Handle<platform::Node> NormalNode;
    /// Children "DisplayMarks" and "HideMarks" of the scene object "PlayerMark".
    platform::Handle<platform::Node> DisplayGearNode;
    platform::Handle<platform::Node> HideGearNode;
    std::vector<platform::Handle<platform::Node>> PlayerRoadList;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnChangeLevel(LevelChangeType type);
};
