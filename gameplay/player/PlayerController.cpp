/*
 * Drives the player's couple frame by frame: UpdateLogic walks, advances the throw cooldown, reads
 * the pointer and then tests the finish line. With PlayerData::parabola_open off, a tap becomes a
 * ray and a throw at the point it hits; with it on, a dragged marker sets the direction. A throw
 * clears CanShootBall, and CheckCanShoot sets it again after the cooldown. While
 * GuideController::RunningGuide is set, the guide's step decides which of these parts run. Awake
 * has to find the child nodes first, because the throws return early without them.
 */
#include "gameplay/player/PlayerController.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "gameplay/bag/BagLauncher.h"
#include "gameplay/buff/LoveGrow.h"
#include "gameplay/character/EffectSpawner.h"
#include "gameplay/player/GuideController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

using platform::Vector3;

namespace {
// Material property that shows the heart filling up during the cooldown.
const std::string CutY = "_CutY";

// The same four layers as the sphere casts in DoRefreshPointPos, so both aiming modes react to the
// same objects.
std::uint32_t AimLayers() {
    return platform::LayerMask::GetMask("Barrier", "NoLogicBarrier", "GlassWall", "GuideTarget");
}

// A tap that hits one of these layers completes the tutorial.
bool ShowsGuide(int layer) { return layer == 9 || layer == 17; }
}  // namespace

PlayerController::PlayerController() { ControllerType = ::ControllerType::Player; }

// Collects the nodes that the other methods use and starts listening for the level switch. The aim
// nodes are looked up on normal levels only; on special levels their handles stay empty and the
// code using them checks for that.
void PlayerController::Awake() {
    CharacterBaseController::Awake();
    ControllerType = ::ControllerType::Player;
    MainCamera = RequireChild("MainCamera");
    DestinationPos = platform::SceneManager::Find("DestinationPos");
    if (!DestinationPos) platform::Log::Error("Level: no scene object \"DestinationPos\"; the level cannot finish");
    if (!GameLogic::IsSpecialLevel) {
        NormalHeartChangeNode = RequireChild("NormalHeartChange");
        if (NormalHeartChangeNode) HeartRenderer = NormalHeartChangeNode->GetComponent<platform::MeshRenderer>();
        DirectNode = RequireChild("ParabolaNode/ParabolaControllerPoint");
        // Remembered so that HideParabola can return the marker to where the level placed it.
        if (DirectNode) DirNodeOriginPos = DirectNode->LocalPosition();
        HitBall = RequireChild("ParabolaNode/HitTarget");
        // The order of the children matters: a dot's index sets its flight time on the arc.
        if (platform::Node* points = RequireChild("ParabolaNode/PointList"))
            for (int i = 0; i < points->ChildCount(); ++i) PointList.emplace_back(points->GetChild(i));
    }
    FindResultNodes();
    EventListenerManager::RegisterEventListener<LevelChangeType>(this, ConstantDefine::CHANGE_LEVEL,
                                                                 [this](LevelChangeType type) { OnChangeLevel(type); });
    if (GameLogic::IsSpecialLevel) {
        HandBag = platform::SceneManager::FindWithTag("PlayerHandBag");
        SetHandBagVisible(false);
    }
}

void PlayerController::Start() {
    if (GameLogic::IsSpecialLevel) return;
    if (NormalHeartChangeNode) {
        // The heart node doubles as the starting point of normal throws, so it is moved to the
        // shooting place. Hiding it afterwards does not affect that, since only its position is
        // read.
        if (platform::Node* shootPos = RequireChild("ClickScreenShootPos"))
            NormalHeartChangeNode->SetPosition(shootPos->Position());
        NormalHeartChangeNode->SetActive(false);
    }
    // Index 0 stands for no pet.
    if (const int pet = PlayerData::GetCurrentPetIndex(); pet != 0 && PetPointNode)
        CommonHelper::CreatePet(pet, PetPointNode.Get(), false);
}

void PlayerController::OnDestroy() {
    // The listener captures this, so it has to be removed before the object is gone.
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_LEVEL);
    CharacterBaseController::OnDestroy();
}

void PlayerController::AddBuff(std::unique_ptr<BuffBase> buff) { CharacterBaseController::AddBuff(std::move(buff)); }
void PlayerController::OnSetStart() { CharacterBaseController::OnSetStart(); }

void PlayerController::UpdateLogic() {
    if (GuideController::RunningGuide) {
        // Before StartNode the couple walks but cannot throw; while waiting for the aim it can
        // throw but stands still. In the other steps it does neither, and no finish check runs
        // during the guide.
        if (GuideController::CurrentStep == GuideController::GuideStep::CheckStart) {
            Move();
        } else if (GuideController::CurrentStep == GuideController::GuideStep::WaitAim) {
            // The guide uses tap throws even when parabola_open is on.
            CheckCanShoot();
            CheckShootLogic();
        }
        return;
    }
    Move();
    // Runs before the input is read, so a cooldown that ends in this frame already allows a throw
    // in it.
    CheckCanShoot();
    if (!PlayerData::parabola_open) {
        CheckShootLogic();
    } else {
        ParabolaPointMove();
        // ParabolaPointMove may have just thrown or hidden the arc; without this test the redraw
        // would switch the dots on again.
        if (IsClickDown && CanShootBall) DoRefreshPointPos();
    }
    if (GameLogic::IsSpecialLevel) CheckOver();
    else CheckOverGroup();
}

// Counts the cooldown up while no throw is ready. With a target of 0.3 s, 0.1 s of waiting fills
// the heart to a third.
void PlayerController::CheckCanShoot() {
    if (CanShootBall) return;
    CurrentCooldownTime += platform::Time::DeltaTime();
    if (CurrentCooldownTime < ConstantDefine::TargetCooldownTime) {
        if (!GameLogic::IsSpecialLevel && HeartRenderer)
            HeartRenderer->GetMaterial().SetFloat(CutY, CurrentCooldownTime / ConstantDefine::TargetCooldownTime);
        return;
    }
    // Starts the next cooldown from zero; time beyond the target is dropped.
    CurrentCooldownTime = 0;
    CanShootBall = true;
    if (!GameLogic::IsSpecialLevel) {
        // The last partial step stays below 1, so the full heart is set here.
        if (HeartRenderer) HeartRenderer->GetMaterial().SetFloat(CutY, 1);
        EffectSpawner::AtOrigin(PreloadResourceData::LoveFinishedEffectPrefab, NormalHeartChangeNode.Get());
    } else if (GetBuffCount() == 0) {
        SetHandBagVisible(true);
    }
}

// Turns a press and release into a throw. The cooldown is checked at release, so a press made
// during it still throws if it has ended by then.
void PlayerController::CheckShootLogic() {
    if (CommonHelper::IsPointerOverUi()) return;
    if (platform::Input::GetMouseButtonDown(0)) {
        IsClickDown = true;
        return;
    }
    if (!platform::Input::GetMouseButtonUp(0)) return;
    if (IsClickDown && CanShootBall && MainCamera) {
        if (auto* camera = MainCamera->GetComponent<platform::Camera>()) {
            const Vector3 pointer = platform::Input::MousePosition();
            Vector3 origin, direction;
            camera->ScreenPointToRay({pointer.x, pointer.y}, origin, direction);
            platform::RaycastHit hit;
            // A tap that hits none of the aim layers throws nothing and costs no cooldown.
            if (platform::Physics::Raycast(origin, direction, hit, platform::Physics::Infinity, AimLayers())) {
                if (ShowsGuide(hit.Layer)) GuideController::CurrentStep = GuideController::GuideStep::Finished;
                if (GameLogic::IsSpecialLevel) RewardLevelShootBall(hit.Point);
                else ShootBall(hit.Point);
            }
        }
    }
    // Any release handled here ends the press, thrown or not, so the next throw needs a new one.
    IsClickDown = false;
}

// Follows the level kind that OnChangeLevel stores, so throws after the switch use the new bag.
const platform::Node* PlayerController::CurrentBagTemplate() const {
    switch (GameLogic::CurrentLevelChangeType) {
        case LevelChangeType::Heaven: return PreloadResourceData::HeavenBagPrefab.Get();
        case LevelChangeType::Hell: return PreloadResourceData::HellBagPrefab.Get();
        case LevelChangeType::Normal: break;
    }
    return PreloadResourceData::ShootBagPrefab.Get();
}

// Passes false for gravity, so the bag flies straight at the tapped point, unlike the overload
// without a target.
void PlayerController::ShootBall(const Vector3& targetPos) {
    if (!NormalHeartChangeNode) return;
    CommonHelper::PlayAudio("throw");
    BagLauncher::Launch(CurrentBagTemplate(), ::ControllerType::Player, NormalHeartChangeNode->Position(), targetPos,
                        ConstantDefine::PlayerThrowSpeed, false);
    // Starts the cooldown; CheckCanShoot counts from the next frame on.
    CanShootBall = false;
}

void PlayerController::RewardLevelShootBall(const Vector3& targetPos) {
    if (!HandPoint) return;
    SetTrigger("PlayerThrow");
    // The bag in the hand disappears as the thrown one starts; CheckCanShoot shows it again after
    // the cooldown.
    SetHandBagVisible(false);
    CommonHelper::PlayAudio("throw");
    BagLauncher::Launch(PreloadResourceData::ShootRewardBagPrefab.Get(), ::ControllerType::Player, HandPoint->Position(),
                        targetPos, ConstantDefine::PlayerThrowSpeed, false);
    CanShootBall = false;
}

// The marker gives only the direction; the bag does not stop there.
void PlayerController::ShootBall() {
    if (!NormalHeartChangeNode || !DirectNode) return;
    CommonHelper::PlayAudio("throw");
    // Gravity stays on, so the bag follows the drawn arc.
    BagLauncher::Launch(CurrentBagTemplate(), ::ControllerType::Player, NormalHeartChangeNode->Position(),
                        DirectNode->Position(), ConstantDefine::PlayerThrowSpeed, true);
    CanShootBall = false;
}

void PlayerController::OnChangeLevel(LevelChangeType type) {
    // Old buffs go first, so the LoveGrow added below is not cleared with them.
    ClearBuffWithoutOnEnd();
    if (type == LevelChangeType::Hell) {
        ChangeClothBySuitId(12);
        ChangePetById(9);
        CommonHelper::SetFog(ConstantDefine::HellFogColor, 33, 400);
    } else if (type == LevelChangeType::Heaven) {
        ChangeClothBySuitId(13);
        ChangePetById(10);
        CommonHelper::SetFog(ConstantDefine::HeavenFogColor, 200, 800);
    }
    SetTrigger("ToAngelEvilWalk");
    AddBuff(std::make_unique<LoveGrow>(*this, -1.0f, 0.1f, ConstantDefine::MaxLove));
    // Later throws read this through CurrentBagTemplate.
    GameLogic::CurrentLevelChangeType = type;
    if (GameLogic::ChangeNeedRecover) RiseTargetY(-0.9f);
}
