#pragma once
// Two hands on a turning stand, each holding an item (clothes or a pet) in front of one lane; a hit swaps
// the hands, so the items trade lanes. A try-on stand replaces its authored items with clothes of the next
// reward suit (or pets) the player does not own yet, and refreshes them when the shop dresses a new one;
// with nothing left to offer it keeps its authored items.
#include "gears/GearBaseController.h"
#include "platform/math/Quaternion.h"

class ExchangeSideController : public GearBaseController {
public:
    /// Root child "Cylinder" with "LeftNode" and "RightNode" (each holding its item under "ClothPoint"),
    /// and root child "Temp", where the authored items wait while try-on items show.
    platform::Handle<platform::Node> RotNode;
    platform::Handle<platform::Node> TempNode;
    platform::Handle<platform::Node> LeftHand;
    platform::Handle<platform::Node> RightHand;
    bool IsShowEffect = false;
    bool IsTryOnSkin = false;
    bool IsTryOnPet = false;
    platform::Quaternion LeftTargetRot;
    platform::Quaternion RightTargetRot;
    float RotSpeed = 7;
    bool IsRot = false;

    ExchangeSideController();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;

protected:
    void Toggle() override;
    void Apply() override;

private:
    void OnChangeSkin(int clothKey);
    void OnChangePet(int petKey);
    void CreateTryOnClothes();
    void CreateTryOnPets();
    void ParkItems();
    void RestoreItems();
    void ClearHands();
    void PutCloth(platform::Node& hand, int clothKey);
    void PutPet(platform::Node& hand, int petKey);
    void Hold(platform::Node& hand, platform::Node& item);
};
