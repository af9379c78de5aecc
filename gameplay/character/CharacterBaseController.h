#pragma once
// One of the two couples walking a level (the player's and the rival's): its value (love on normal levels,
// body weight on special ones), its running buffs, clothes, pet, animator triggers, and what happens when
// it walks into a pickup, a door, a wind zone or a glass mark (OnTriggerEnter).
//
// Child nodes are looked up once in Awake; a missing child logs one error naming the node path and the
// operations that need it do nothing. Main thread only.
#include "core/define/BuffType.h"
#include "core/define/ControllerType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class Animator;
class Node;
}  // namespace platform

class BuffBase;
class FigureChangeHelper;
class BodyChangeHelper;
class PetController;
class ClothController;

class CharacterBaseController : public platform::Component {
public:
    CharacterBaseController();
    ~CharacterBaseController() override;

    // --- Nodes found at creation ---
    platform::Handle<platform::Node> Model;
    platform::Handle<platform::Animator> CharacterAnimator;
    /// Normal levels only.
    platform::Handle<FigureChangeHelper> FigureChangeController;
    /// Special levels only.
    platform::Handle<BodyChangeHelper> BodyChangeController;
    platform::Handle<platform::Node> HandPoint;
    platform::Handle<platform::Node> ProgressNode;
    platform::Handle<platform::Node> EffectNode;
    platform::Handle<platform::Node> HateEffect;
    platform::Handle<platform::Node> LoveEffect;
    platform::Handle<platform::Node> HateBuffObj;
    platform::Handle<platform::Node> LoveBuffObj;
    platform::Handle<platform::Node> PetPointNode;
    platform::Handle<platform::Node> RopeNode;
    platform::Handle<platform::Animator> RopeAnimator;
    platform::Handle<platform::Node> PopcornNode;
    /// The bag held in hand on special levels; found by the derived class.
    platform::Handle<platform::Node> HandBag;

    /// Running buffs in order of arrival; the character owns them.
    std::vector<std::unique_ptr<BuffBase>> BuffList;
    ::ControllerType ControllerType = ::ControllerType::Player;
    /// World units per second; 0 until the level starts.
    float CurrentSpeed = 0;

    // --- Value ---
    ::ControllerType GetControllerType() const { return ControllerType; }
    bool IsPlayer() const { return ControllerType == ::ControllerType::Player; }
    /// The body weight on special levels, the love otherwise (0 without the component).
    float GetWeight() const;
    /// Adds to the weight (clamped by the component) and sends REFRESH_LOVE.
    void ChangeWeight(float changeNumber);
    /// 0…11; 0 without the figure component.
    int GetCurrentLoveIndex() const;

    // --- Buffs ---
    /// Starts (OnStart) and appends the buff.
    virtual void AddBuff(std::unique_ptr<BuffBase> buff);
    /// The earliest running buff of that type, or null.
    BuffBase* GetBuffByType(::BuffType type) const;
    bool CheckBuffReject(const std::vector<::BuffType>& types) const;
    /// False while a love or hate (weight) buff runs.
    bool CheckCanChangeBehavier() const;
    int GetBuffCount() const { return static_cast<int>(BuffList.size()); }
    void RemoveBuff(BuffBase* buff);
    /// OnEnd on every buff from the last to the first, then empties the list.
    void ClearBuff();
    /// As ClearBuff, telling each buff it ends by a level change.
    void ClearBuffWithoutOnEnd();

    // --- Clothes and pets ---
    void ChangePet(PetController& controller);
    void ChangePetById(int id);
    void ChangeCloth(ClothController& controller);
    void ChangeClothBySuitId(int suitId);

    // --- Animation and visual switches ---
    /// Fires an animator trigger, except for the player on a heaven/hell level before the result.
    void SetTrigger(std::string_view trigger);
    /// "To<index+1>" as a trigger, or the state "Action_<index+1>" played directly.
    void PlayLevelAnimationByIndex(int index, bool isSetTrigger);
    /// Tweens the local y to localHeight (absolute) over FlyTime, then back to the love walk.
    void RiseTargetY(float localHeight);
    void SetHateEffectVisible(bool visible);
    void SetLoveEffectVisible(bool visible);
    void SetPopcornVisible(bool visible);
    void SetRopeVisible(bool visible);
    void SetHandBagVisible(bool visible);
    void PetMove(float rotY);
    void PetToIdel();

    // --- Walking ---
    void ClearSpeed();
    void RecoverSpeed();
    /// One frame of walking along the node's forward direction.
    void Move();

    /// Player only: a gain (≥ 0) asks for vibration 2, a loss for 3.
    void CheckVibrate(float number) const;
    platform::Node* GetEffectNode() const;
    platform::Node* GetProgressNode() const;

    // --- Engine hooks ---
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;

protected:
    /// Per-frame logic of the derived class (walking, throwing, finish checks).
    virtual void UpdateLogic() {}
    /// START_GAME: the walk starts.
    virtual void OnSetStart();
    /// A required child that is missing logs one error naming the path; null then.
    platform::Node* RequireChild(std::string_view path) const;

private:
    void UpdateBuff();
    void OnChangePet(int id);
    void SpawnEatEffect(const platform::Node& touched) const;
    void HandleBuffPickup(platform::Node& touched);
    void HandleGlassMark();
};
