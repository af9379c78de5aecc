/*
 * Runs the rival from set-up to its last walk. Awake builds the throw machine and finds the child
 * nodes, and Start picks clothes and a pet on levels that are not special. UpdateLogic then moves
 * the NPC and updates the machine, whose throw state calls back into ShootBall or
 * RewardLevelShootBall. Both of these ask NextThrowAimed whether to hit or miss, so they share one
 * running count.
 */
#include "gameplay/npc/NpcController.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/define/GenderType.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "core/tables/ClothTemplate.h"
#include "gameplay/bag/BagLauncher.h"
#include "gameplay/buff/BuffBase.h"
#include "gameplay/figure/FigureChangeHelper.h"
#include "gameplay/npc/NpcStates.h"
#include "gameplay/player/GuideController.h"
#include "gameplay/player/LevelHud.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/NodeTweens.h"

NpcController::NpcController() { ControllerType = ::ControllerType::Npc; }
NpcController::~NpcController() = default;

void NpcController::Awake() {
    CharacterBaseController::Awake();
    ControllerType = ::ControllerType::Npc;
    // The cooldown state is entered inside this constructor. The other two states are added before
    // the first Update, so the cooldown finds its successor when it ends.
    Machine = std::make_unique<StateMachine>(std::make_unique<CheckCooldownState>(*this));
    Machine->AddState(std::make_unique<CheckThrowState>(*this));
    Machine->AddState(std::make_unique<ThrowBallState>(*this));
    ShootOrigin = RequireChild("ShootOrigin");
    RandomDirNode = RequireChild("RandomDir");
    if (GameLogic::IsSpecialLevel) {
        HandBag = platform::SceneManager::FindWithTag("NpcHandBag");
        SetHandBagVisible(false);
    }
}

void NpcController::Start() {
    if (GameLogic::IsSpecialLevel) return;
    RandomNpcSkin();
    RandomNpcPet();
}

void NpcController::RandomNpcSkin() {
    std::vector<const ClothTemplate*> boys, girls;
    const int playerBoy = PlayerData::GetCurrentBoySkinIndex();
    for (int id : PreloadResourceData::ClothList) {
        const ClothTemplate* row = ClothTemplate::Tem(id);
        if (!row) continue;
        // Girls are not filtered by the player's skin, since the girl is chosen later to match the
        // boy.
        if (row->Gender == static_cast<int>(GenderType::Girl)) girls.push_back(row);
        else if (row->Gender == static_cast<int>(GenderType::Boy) && id != playerBoy) boys.push_back(row);
    }
    // An empty pool has to stop here, because the pick below would index into an empty list.
    if (boys.empty() || !FigureChangeController) return;
    const int count = static_cast<int>(boys.size());
    // Ten numbers fall to each boy: with 3 boys, 0…9 give index 0, 10…19 give 1 and 20…29 give 2.
    // This relies on Range leaving out its upper bound, as 30 / 10 would be past the end.
    const ClothTemplate* boy = boys[platform::Random::Range(0, 10 * count) / 10];
    // The row's key is the cloth id as text. Passing false lets the change through for an NPC.
    FigureChangeController->ChangeCloth(std::atoi(boy->key.c_str()), false);
    // The girl wears the slot with the same number as the boy's; without such a row her clothes
    // stay as they were.
    for (const ClothTemplate* girl : girls)
        if (girl->ClothIndex == boy->ClothIndex) {
            FigureChangeController->ChangeCloth(std::atoi(girl->key.c_str()), false);
            break;
        }
}

void NpcController::RandomNpcPet() {
    if (PlayerData::CurrentLevelIndex() < ConstantDefine::NpcShowPetLevelIndex || !PetPointNode) return;
    std::vector<int> candidates;
    const int playerPet = PlayerData::GetCurrentPetIndex();
    // Pet ids are 1…5. Leaving out the player's own pet still keeps at least four candidates, so
    // the pick below has something to choose from.
    for (int id = 1; id <= 5; ++id)
        if (id != playerPet) candidates.push_back(id);
    const int count = static_cast<int>(candidates.size());
    CommonHelper::CreatePet(candidates[platform::Random::Range(0, 10 * count) / 10], PetPointNode.Get(), false);
}

void NpcController::UpdateLogic() {
    // While a guide runs, the NPC walks only in the CheckStart step, and the machine is not
    // updated, so its cooldown and search timers stand still.
    if (GuideController::RunningGuide) {
        if (GuideController::CurrentStep == GuideController::GuideStep::CheckStart) Move();
        return;
    }
    if (GameLogic::GameToResult) return;
    Move();
    Machine->Update();
}

bool NpcController::NextThrowAimed(platform::Vector3& pos) {
    // With {1, 1, 1, 0}, counts 0, 1 and 2 are aimed and count 3 misses. An empty list makes each
    // throw aimed.
    const bool aimed = HitRateList.empty() || HitRateList[CurrentShootCount] == 1;
    // The shift can come out as 0; both callers also turn gravity on for a miss.
    if (!aimed) pos.x += static_cast<float>(platform::Random::Range(-2, 2));
    // Wraps at the end of the list, for example (3 + 1) % 4 = 0. The empty check also prevents a
    // modulo by zero.
    if (!HitRateList.empty()) CurrentShootCount = (CurrentShootCount + 1) % static_cast<int>(HitRateList.size());
    return aimed;
}

void NpcController::ShootBall(platform::Vector3 pos, bool forceGravity) {
    if (!ShootOrigin) return;
    CommonHelper::PlayAudio("throw");
    // Shoot-buff throws always fall and never count toward the hit pattern.
    const bool useGravity = forceGravity || !NextThrowAimed(pos);
    // An aimed throw flies without gravity. On a miss, pos has already been shifted by
    // NextThrowAimed.
    BagLauncher::Launch(PreloadResourceData::ShootBagPrefab.Get(), ::ControllerType::Npc, ShootOrigin->Position(), pos,
                        ConstantDefine::NpcThrowSpeed, useGravity);
}

void NpcController::RewardLevelShootBall(platform::Vector3 targetPos) {
    // Tested before anything else, so without a hand point no animation plays and the hit pattern
    // does not advance.
    if (!HandPoint) return;
    SetTrigger("NpcThrow");
    // The bag leaves the hand as the launched one appears; CheckThrowState can show it again when
    // the next search begins.
    SetHandBagVisible(false);
    CommonHelper::PlayAudio("throw");
    const bool aimed = NextThrowAimed(targetPos);
    BagLauncher::Launch(PreloadResourceData::ShootRewardBagPrefab.Get(), ::ControllerType::Npc, HandPoint->Position(),
                        targetPos, ConstantDefine::NpcThrowSpeed, !aimed);
}

platform::Vector3 NpcController::GetRandomDirPos() const {
    return RandomDirNode ? RandomDirNode->Position() : GetNode()->Position();
}

void NpcController::MoveToTarget() {
    WalkToOverPos(GameLogic::IsSpecialLevel ? ConstantDefine::OverMoveTargetTime : ConstantDefine::OverMoveTargetTime_AB,
                  false);
}

void NpcController::MoveToTarget_AB() { WalkToOverPos(ConstantDefine::OverMoveTargetTime_AB, true); }

void NpcController::WalkToOverPos(float duration, bool afterPlayerWin) {
    // Done before the lookup, so the buffs end even when the scene has no place to walk to.
    ClearBuff();
    platform::Node* target = platform::SceneManager::Find("NpcOverPos");
    if (!target) {
        platform::Log::Error("Level: no scene object \"NpcOverPos\"");
        return;
    }
    // The callback runs only when the walk is over, so it holds handles and checks both, in case
    // either object has gone by then.
    platform::Handle<NpcController> self(this);
    platform::Handle<platform::Node> place(target);
    platform::NodeTweens::Move(*GetNode(), target->Position(), duration)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self, place, afterPlayerWin] {
            if (!self) return;
            self->PetToIdel();
            if (place) self->GetNode()->SetParent(place.Get(), true);
            // Only the walk after a player's win goes on to the fail animation and hides the NPC's
            // progress.
            if (!afterPlayerWin) return;
            self->SetTrigger("ToFail");
            if (LevelHud* hud = LevelHud::Open()) hud->SetNpcProgressVisible(false);
        });
}
