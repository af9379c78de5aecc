#pragma once
// The player's couple: walks, turns a released tap into a throw at the gear under it (0.3 s cooldown),
// switches to heaven or hell when the level asks, and decides the level at the finish line, walking both
// couples to their places and starting the result run.
#include "gameplay/character/CharacterBaseController.h"
#include "core/define/LevelChangeType.h"
#include "platform/math/Vector3.h"

#include <memory>

#include <vector>

namespace platform {
class MeshRenderer;
}

class PlayerController : public CharacterBaseController {
public:
    PlayerController();

    // --- Aim and throw ---
    platform::Handle<platform::Node> MainCamera;
    platform::Handle<platform::Node> NormalHeartChangeNode;
    platform::Handle<platform::MeshRenderer> HeartRenderer;
    /// The aim marker of the aim-marker mode.
    platform::Handle<platform::Node> DirectNode;
    platform::Vector3 DirNodeOriginPos;
    platform::Handle<platform::Node> HitBall;
    std::vector<platform::Handle<platform::Node>> PointList;
    platform::Vector3 CurrentMousePos;
    bool IsClickDown = false;
    bool CanShootBall = true;
    float CurrentCooldownTime = 0;
    bool IsShowParabola = false;

    // --- Finish and result ---
    platform::Handle<platform::Node> DestinationPos;
    platform::Handle<platform::Node> ResultFlower;
    platform::Handle<platform::Node> ResultManGlass;
    platform::Handle<platform::Node> ResultRing;
    platform::Handle<platform::Node> ResultWomanGlass;
    platform::Handle<platform::Node> ResultStart;
    platform::Handle<platform::Node> GirlDialogNode;
    platform::Handle<platform::Node> BoyDialogNode;

    /// Throw on a normal level at a world point.
    void ShootBall(const platform::Vector3& targetPos);
    /// Throw on a special level at a world point.
    void RewardLevelShootBall(const platform::Vector3& targetPos);
    /// Throw toward the aim marker (aim-marker mode and the shoot buff).
    void ShootBall();
    void HideParabola();
    /// The heaven/hell switch (CHANGE_LEVEL).
    void OnChangeLevel(LevelChangeType type);

    void CheckCanShoot();
    void CheckShootLogic();
    void ParabolaPointMove();
    void DoParabolaPointMove();
    void DoRefreshPointPos();

    /// Finish checks, every frame until the finish: normal and special levels.
    void CheckOverGroup();
    void CheckOver();
    void MoveToTarget();
    void PlayResultTimeLine(bool isVictory);

    void AddBuff(std::unique_ptr<BuffBase> buff) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void UpdateLogic() override;
    void OnSetStart() override;

private:
    void FindResultNodes();
    /// The bag of the current level kind: normal, heaven or hell.
    const platform::Node* CurrentBagTemplate() const;
    void StartExtension();
    void ShowResultProps(int resultAction);
    /// The level row's result action (1…6), 0 without a row.
    int ResultActionType() const;
};
