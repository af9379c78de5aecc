#pragma once
// The first level's tutorial: once the player passes StartNode both couples stand still and the guide
// overlay points at TargetNode until a throw hits a gear; 1.5 s later everyone walks on.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>

class PlayerController;
class NpcController;
namespace platform {
class Node;
}

class GuideController : public platform::Component {
public:
    enum class GuideStep : std::int32_t { CheckStart = 0, WaitAim = 1, ReadyShoot = 2, Finished = 3 };

    platform::Handle<PlayerController> Player;
    platform::Handle<NpcController> Npc;
    platform::Handle<platform::Node> StartNode;
    platform::Handle<platform::Node> TargetNode;
    bool IsFinished = false;

    static inline bool RunningGuide = false;
    static inline GuideStep CurrentStep = GuideStep::CheckStart;
    static inline bool IsAimed = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CloseGuide();
};
