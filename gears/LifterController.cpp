#include "gears/LifterController.h"

#include "gameplay/pickup/FoodBaseController.h"
#include "gears/GearMotion.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

void LifterController::Awake() {
    NoncentralBaseController::Awake();
    GearType = ::GearType::Lifter;
    FindMarks();
    UpPos = Require(Root(), "UpPos");
    DownPos = Require(Root(), "DownPos");
    platform::Node* item = FoodPrefab.Get();
    auto* food = item ? item->GetComponentInChildren<FoodBaseController>(true) : nullptr;
    if (!food) MarkInert("its FoodPrefab is not set to an item with a FoodBaseController");
    if (IsInert()) return;
    IsGoodItem = food->ChangeWeightNumber >= 0;
    // Read before the root is hidden (scaled to zero), while world positions still mean something.
    TargetPos = GetNode()->Position();
    Apply();
    GetNode()->SetPosition(TargetPos);
}

void LifterController::Update() {
    NoncentralBaseController::Update();
    // Hidden, the root's zero scale makes world positions degenerate: move only once shown.
    if (IsInert() || !IsShow) return;
    GearMotion::Move(*GetNode(), TargetPos, MoveSpeed, platform::Time::DeltaTime());
}

void LifterController::CollisionEnterFunc(const platform::Collision&) {
    ToggleHit();
}

void LifterController::Apply() {
    bool beneficial = State == MarkState::Beneficial;
    bool up = beneficial != IsGoodItem;
    TargetPos.y = (up ? UpPos : DownPos)->Position().y;
    ShowMarks(beneficial);
}
