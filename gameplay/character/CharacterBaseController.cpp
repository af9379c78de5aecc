/*
 * Runs a couple through a level: Awake looks up the nodes and subscribes to two events, START_GAME
 * gives the walk its speed, and Update then runs the derived class's logic followed by the buffs
 * until the result. Value changes go through ChangeWeight, which picks the body or the figure
 * component by GameLogic::IsSpecialLevel and then broadcasts the new value. BuffList owns the
 * buffs, and a removed one leaves the list before its OnEnd runs. Special levels leave the pet,
 * car, bike and effect handles empty, so the methods here that use them test for null.
 */
#include "gameplay/character/CharacterBaseController.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/PetTemplate.h"
#include "core/tables/SuitClothTemplate.h"
#include "gameplay/buff/BuffBase.h"
#include "gameplay/figure/BodyChangeHelper.h"
#include "gameplay/figure/FigureChangeHelper.h"
#include "gameplay/pickup/ClothController.h"
#include "gameplay/pickup/PetController.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/tween/NodeTweens.h"

#include <string>

namespace {
constexpr std::string_view PopcornPath =
    "Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 L Clavicle/Bip001 L UpperArm/"
    "Bip001 L Forearm/Bip001 L Hand/point_hand_l/Popcorn";

// An empty handle is skipped, so callers may switch a node that exists only on the other kind of
// level.
void SetVisible(const platform::Handle<platform::Node>& node, bool visible) {
    if (node) node->SetActive(visible);
}

bool IsChangeLevel() { return GameLogic::CurrentLevelChangeType != LevelChangeType::Normal; }

// The first child of the pet point is taken as the pet. Null when the point is empty or the pet
// has no animator.
platform::Animator* PetAnimator(const platform::Handle<platform::Node>& petPoint) {
    if (!petPoint || petPoint->ChildCount() == 0) return nullptr;
    return petPoint->GetChild(0)->GetComponentInChildren<platform::Animator>(true);
}
}  // namespace

// Constructor and destructor are defined here, where BuffBase is complete: the header only
// forward-declares it, and unique_ptr needs the full type to delete the buffs.
CharacterBaseController::CharacterBaseController() = default;
CharacterBaseController::~CharacterBaseController() = default;

platform::Node* CharacterBaseController::RequireChild(std::string_view path) const {
    platform::Node* child = GetNode()->Find(path);
    if (!child)
        platform::Log::Error("Character " + GetNode()->Path() + ": missing child \"" + std::string(path) + "\"");
    return child;
}

void CharacterBaseController::Awake() {
    Model = RequireChild("Model");
    // Only one of the two value components is looked up, so the other handle stays empty and
    // GetWeight and ChangeWeight have to branch on the same flag.
    if (GameLogic::IsSpecialLevel) {
        if (Model) BodyChangeController = Model->GetComponent<BodyChangeHelper>();
        if (!BodyChangeController)
            platform::Log::Error("Character " + GetNode()->Path() + ": no BodyChangeHelper on \"Model\"");
        RopeNode = RequireChild("Rope");
        if (RopeNode) {
            RopeAnimator = RopeNode->GetComponent<platform::Animator>();
            RopeNode->SetActive(false);
        }
        PopcornNode = RequireChild(PopcornPath);
        if (BodyChangeController) BodyChangeController->RefreshWeight();
    } else {
        if (Model) FigureChangeController = Model->GetComponent<FigureChangeHelper>();
        if (!FigureChangeController)
            platform::Log::Error("Character " + GetNode()->Path() + ": no FigureChangeHelper on \"Model\"");
    }
    HandPoint = RequireChild("HandPoint");
    ProgressNode = RequireChild("ProgressNode");
    if (Model) CharacterAnimator = Model->GetComponent<platform::Animator>();

    // Both listeners capture this, so OnDestroy has to unregister them, or a later event would
    // call into a destroyed character.
    EventListenerManager::RegisterEventListener<>(this, ConstantDefine::START_GAME, [this] { OnSetStart(); });
    EventListenerManager::RegisterEventListener<int>(this, ConstantDefine::CHANGE_PET,
                                                     [this](int id) { OnChangePet(id); });

    if (!GameLogic::IsSpecialLevel) {
        EffectNode = RequireChild("EffectNode");
        // The children are looked up only when the parent exists, so a missing EffectNode logs one
        // error instead of three.
        if (EffectNode) {
            HateEffect = RequireChild("EffectNode/Hate");
            LoveEffect = RequireChild("EffectNode/Love");
        }
        LoveBuffObj = RequireChild("Car");
        HateBuffObj = RequireChild("Bike");
        PetPointNode = RequireChild("PetPoint");
    }
}

void CharacterBaseController::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::START_GAME);
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_PET);
}

void CharacterBaseController::OnSetStart() {
    RecoverSpeed();
    if (GameLogic::IsSpecialLevel) {
        SetTrigger("RestoreWalk");
        SetHandBagVisible(true);
    } else {
        SetTrigger("To5");  // the walk of the initial love's index
        PetMove(0);
    }
}

void CharacterBaseController::Update() {
    // Before the start and after the result neither the derived logic nor the buffs advance; the
    // buffs stay in the list as they are.
    if (!GameLogic::GameToStart || GameLogic::GameToResult) return;
    UpdateLogic();
    UpdateBuff();
}

void CharacterBaseController::UpdateBuff() {
    // From the last to the first, so a removal never skips the buff after it.
    for (int i = static_cast<int>(BuffList.size()) - 1; i >= 0; --i) {
        // With three buffs, if handling index 2 empties the list, indexes 1 and 0 fail this test
        // instead of reading past the end.
        if (i >= static_cast<int>(BuffList.size())) continue;  // the list shrank under a callback
        BuffBase* buff = BuffList[i].get();
        // A buff that sets CanRemove during its own OnUpdate stays in the list until the next
        // Update, and GetBuffByType still finds it until then.
        if (buff->CanRemove) RemoveBuff(buff);
        else buff->OnUpdate();
    }
}

float CharacterBaseController::GetWeight() const {
    if (GameLogic::IsSpecialLevel) return BodyChangeController ? BodyChangeController->GetCurrentFigureWeight() : 0;
    return FigureChangeController ? FigureChangeController->GetCurrentFigureWeight() : 0;
}

void CharacterBaseController::ChangeWeight(float changeNumber) {
    if (GameLogic::IsSpecialLevel) {
        if (BodyChangeController) BodyChangeController->ChangeWeight(changeNumber);
    } else if (FigureChangeController) {
        FigureChangeController->ChangeWeight(changeNumber);
    }
    // The weight is read back after the change, so listeners get the value the component settled
    // on, not the requested sum. The event is sent even without a component, and then carries 0.
    EventListenerManager::SendEvent(ConstantDefine::REFRESH_LOVE, ControllerType, GetWeight());
}

int CharacterBaseController::GetCurrentLoveIndex() const {
    return FigureChangeController ? FigureChangeController->GetCurrentLoveIndex() : 0;
}

void CharacterBaseController::AddBuff(std::unique_ptr<BuffBase> buff) {
    // OnStart runs before the buff joins the list, so a query such as CheckCanChangeBehavier made
    // from it does not count the new buff.
    buff->OnStart();
    BuffList.push_back(std::move(buff));
}

BuffBase* CharacterBaseController::GetBuffByType(::BuffType type) const {
    for (const auto& buff : BuffList)
        if (buff->GetBuffType() == type) return buff.get();
    return nullptr;
}

// True as soon as one of the types is running; an empty list rejects nothing.
bool CharacterBaseController::CheckBuffReject(const std::vector<::BuffType>& types) const {
    for (::BuffType type : types)
        if (GetBuffByType(type)) return true;
    return false;
}

bool CharacterBaseController::CheckCanChangeBehavier() const {
    for (const auto& buff : BuffList)
        if (buff->GetBuffType() == ::BuffType::GainWeight || buff->GetBuffType() == ::BuffType::LostWeight)
            return false;
    return true;
}

// Does nothing when the pointer is not in the list. Otherwise the buff is destroyed on return, and
// the caller's pointer must not be used again.
void CharacterBaseController::RemoveBuff(BuffBase* buff) {
    for (auto it = BuffList.begin(); it != BuffList.end(); ++it) {
        if (it->get() != buff) continue;
        // Out of the list before OnEnd, so a buff's end effects see the state without it.
        std::unique_ptr<BuffBase> owned = std::move(*it);
        BuffList.erase(it);
        owned->OnEnd();
        return;
    }
}

void CharacterBaseController::ClearBuff() {
    // The list is moved out first, so each OnEnd sees an empty BuffList, and a buff added from an
    // OnEnd survives instead of being destroyed with the old ones.
    std::vector<std::unique_ptr<BuffBase>> ending = std::move(BuffList);
    BuffList.clear();
    for (auto it = ending.rbegin(); it != ending.rend(); ++it) (*it)->OnEnd();
}

void CharacterBaseController::ClearBuffWithoutOnEnd() {
    std::vector<std::unique_ptr<BuffBase>> ending = std::move(BuffList);
    BuffList.clear();
    // OnEnd does run here, whatever the method's name suggests; the true argument is how a buff
    // tells this ending from an ordinary one.
    for (auto it = ending.rbegin(); it != ending.rend(); ++it) (*it)->OnEnd(true);
}

void CharacterBaseController::ChangePet(PetController& controller) {
    controller.SetContainNodeVisible(false);
    ChangePetById(controller.PetId);
}

void CharacterBaseController::ChangePetById(int id) {
    const PetTemplate* row = PetTemplate::Tem(id);
    // The try-on is recorded ahead of the returns below, so a pet with a nonzero GetWay counts
    // even when it is not shown, as for the player on a heaven/hell level.
    if (row && row->GetWay != 0) GameLogic::TryOnPetId = id;
    if (IsPlayer() && IsChangeLevel()) return;
    if (!PetPointNode) return;
    if (platform::Node* pet = CommonHelper::CreatePet(id, PetPointNode.Get(), false))
        if (auto* animator = pet->GetComponentInChildren<platform::Animator>(true)) animator->SetTrigger("ToWalk");
}

// Both couples hear CHANGE_PET, so the rival is filtered out here. Unlike ChangePetById, this
// records no try-on and starts no walk animation.
void CharacterBaseController::OnChangePet(int id) {
    if (IsPlayer() && PetPointNode) CommonHelper::CreatePet(id, PetPointNode.Get(), false);
}

void CharacterBaseController::ChangeCloth(ClothController& controller) {
    controller.SetContainNodeVisible(false);
    // The weight applies on special levels too, where ChangeClothBySuitId returns at once.
    ChangeWeight(controller.ChangeWeightNumber);
    ChangeClothBySuitId(controller.SuitId);
}

void CharacterBaseController::ChangeClothBySuitId(int suitId) {
    if (GameLogic::IsSpecialLevel) return;
    const SuitClothTemplate* suit = SuitClothTemplate::Tem(suitId);
    if (!suit) {
        platform::Log::Error("Character " + GetNode()->Path() + ": no suit " + std::to_string(suitId));
        return;
    }
    // The try-on stores the suit's id, not the piece's: suit 7 with pieces 12 and 13 sets
    // TryOnSkinId to 7 if either piece has a nonzero GetWay. Pieces without a row skip only this
    // record and are still passed to the figure component.
    for (const std::string& piece : CommonHelper::ConvertToStringArray(suit->ClothIds)) {
        const int clothId = std::atoi(piece.c_str());
        const ClothTemplate* cloth = ClothTemplate::Tem(clothId);
        if (cloth && cloth->GetWay != 0) GameLogic::TryOnSkinId = suitId;
        if (FigureChangeController) FigureChangeController->ChangeCloth(clothId, false);
    }
}

void CharacterBaseController::SetTrigger(std::string_view trigger) {
    // On a heaven/hell level the player keeps the angel or devil walk until the finish.
    if (IsPlayer() && IsChangeLevel() && !GameLogic::GameToResult) return;
    if (CharacterAnimator) CharacterAnimator->SetTrigger(trigger);
}

void CharacterBaseController::PlayLevelAnimationByIndex(int index, bool isSetTrigger) {
    // Needed besides the guard in SetTrigger: the Play branch goes straight to the animator, and
    // SetTrigger lets triggers through again after the result.
    if (IsPlayer() && IsChangeLevel()) return;
    // Indexes count from 0 and the animator names from 1, so index 4 gives "To5" or "Action_5".
    const std::string n = std::to_string(index + 1);
    if (isSetTrigger) SetTrigger("To" + n);
    else if (CharacterAnimator) CharacterAnimator->Play("Action_" + n);
}

void CharacterBaseController::RiseTargetY(float localHeight) {
    // Read at take-off, so a love change during the flight does not alter the trigger sent on
    // landing.
    const int loveIndex = GetCurrentLoveIndex();
    SetTrigger("Fly");
    if (localHeight < 0 && GameLogic::ChangeNeedRecover) GameLogic::ChangeNeedRecover = false;
    // The tween outlives this call, so its callback goes through a handle and does nothing if the
    // character is gone by then.
    platform::Handle<CharacterBaseController> self(this);
    platform::NodeTweens::MoveLocalY(*GetNode(), localHeight, ConstantDefine::FlyTime).OnComplete([self, loveIndex] {
        if (self) self->PlayLevelAnimationByIndex(loveIndex, true);
    });
}

void CharacterBaseController::SetHateEffectVisible(bool visible) {
    SetVisible(HateEffect, visible);
    SetVisible(HateBuffObj, visible);
}

void CharacterBaseController::SetLoveEffectVisible(bool visible) {
    SetVisible(LoveEffect, visible);
    SetVisible(LoveBuffObj, visible);
}

void CharacterBaseController::SetPopcornVisible(bool visible) { SetVisible(PopcornNode, visible); }

void CharacterBaseController::SetRopeVisible(bool visible) {
    // The order differs between the branches so that the trigger is sent while the rope node is
    // active: after showing it, but before hiding it.
    if (visible) {
        SetVisible(RopeNode, true);
        if (RopeAnimator) RopeAnimator->SetTrigger("ToJump");
    } else {
        if (RopeAnimator) RopeAnimator->SetTrigger("Restore");
        SetVisible(RopeNode, false);
    }
}

void CharacterBaseController::SetHandBagVisible(bool visible) { SetVisible(HandBag, visible); }

void CharacterBaseController::PetMove(float rotY) {
    if (GameLogic::IsSpecialLevel || !PetPointNode || PetPointNode->ChildCount() == 0) return;
    platform::Node* pet = PetPointNode->GetChild(0);
    platform::Vector3 euler = pet->LocalEulerAngles();
    // Only y is replaced; the pet keeps its own x and z tilt.
    euler.y = rotY;
    pet->SetLocalEulerAngles(euler);
    if (platform::Animator* animator = PetAnimator(PetPointNode)) animator->SetTrigger("ToWalk");
}

void CharacterBaseController::PetToIdel() {
    if (GameLogic::IsSpecialLevel) return;
    if (platform::Animator* animator = PetAnimator(PetPointNode)) animator->SetTrigger("ToIdle");
}

void CharacterBaseController::ClearSpeed() { CurrentSpeed = 0; }
void CharacterBaseController::RecoverSpeed() { CurrentSpeed = GameLogic::MoveSpeed; }

void CharacterBaseController::Move() {
    platform::Node* node = GetNode();
    // Scaling by the frame time keeps the pace independent of the frame rate: speed 4 over a frame
    // of 0.05 s moves 0.2 units.
    node->SetPosition(node->Position() + node->Forward() * (CurrentSpeed * platform::Time::DeltaTime()));
}

void CharacterBaseController::CheckVibrate(float number) const {
    if (IsPlayer()) CommonHelper::Vibrate(number >= 0 ? 2 : 3);
}

platform::Node* CharacterBaseController::GetEffectNode() const { return EffectNode.Get(); }
platform::Node* CharacterBaseController::GetProgressNode() const { return ProgressNode.Get(); }
