/*
 * Registers the gear components under the names level content uses, each with the fields that
 * content may set. Two layered templates hold the shared field sets: one for the hit state and its
 * flags, and one that adds the side a gear stands on. RegisterSideGear puts the second set in
 * front of whatever a kind adds through its lambda, while the other components go straight to the
 * registrar. A static flag makes the whole run happen once.
 */
#include "gears/GearComponents.h"

#include "gears/AerocraftController.h"
#include "gears/BackgroundChangeController.h"
#include "gears/BalloonController.h"
#include "gears/BalloonItemController.h"
#include "gears/BrokenController.h"
#include "gears/DoorController.h"
#include "gears/DryerController.h"
#include "gears/ExchangeSideController.h"
#include "gears/GlassBoxController.h"
#include "gears/GlassMarkController.h"
#include "gears/GlassWallController.h"
#include "gears/GroupController.h"
#include "gears/HandrailController.h"
#include "gears/ItemBaseController.h"
#include "gears/LifterController.h"
#include "gears/MarkPassHider.h"
#include "gears/TurntableController.h"
#include "gears/ValveController.h"
#include "platform/anim/Animator.h"
#include "platform/res/ComponentRegistrar.h"

#include <string>
#include <utility>
#include <vector>

namespace {
// The strings are the spellings content uses for the enum values, so renaming one breaks existing
// levels. Both tables are filled during static initialisation, so Register must not be called from
// another file's static initialiser, where they could still be empty.
const std::vector<std::pair<std::string, MarkState>> kStates{{"Beneficial", MarkState::Beneficial},
                                                             {"Harmful", MarkState::Harmful}};
const std::vector<std::pair<std::string, MarkStand>> kStands{
    {"Player", MarkStand::Player}, {"Npc", MarkStand::Npc}, {"Neutrality", MarkStand::Neutrality}};

// Gear needs public members State, ItemNeedRotation, NpcIgnore and ForceHit, own or inherited; a
// type without one of them fails to compile here.
template <class Gear, class Fields>
void GearFields(Fields& type) {
    type.Enum("State", &Gear::State, kStates)
        .Field("ItemNeedRotation", &Gear::ItemNeedRotation)
        .Field("NpcIgnore", &Gear::NpcIgnore)
        .Field("ForceHit", &Gear::ForceHit);
}

// The four fields above plus Stand, five in all, so Gear must also have a Stand member.
template <class Gear, class Fields>
void SideGearFields(Fields& type) {
    GearFields<Gear>(type);
    type.Enum("Stand", &Gear::Stand, kStands);
}

/// A gear that stands on a side, with the fields its kind adds.
template <class Gear, class Extra>
void RegisterSideGear(const char* name, Extra extra) {
    // Shared fields go in before the extra ones, so a kind's lambda only names what is its own.
    platform::ComponentRegistrar<Gear>(name, [&](auto& type) {
        SideGearFields<Gear>(type);
        extra(type);
    });
}
}  // namespace

void GearComponents::Register() {
    // Set before the registrations begin, so the second and later calls return at once and no name
    // is registered twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    using platform::ComponentRegistrar;

    // Six content fields result here: the five shared ones and RotSpeed.
    RegisterSideGear<DoorController>("DoorController",
                                     [](auto& type) { type.Field("RotSpeed", &DoorController::RotSpeed); });
    // The empty lambda means this kind has nothing to set beyond the five shared fields.
    RegisterSideGear<DryerController>("DryerController", [](auto&) {});
    RegisterSideGear<GroupController>("GroupController", [](auto&) {});
    RegisterSideGear<LifterController>("LifterController", [](auto& type) {
        type.Field("FoodPrefab", &LifterController::FoodPrefab)
            .Field("MoveSpeed", &LifterController::MoveSpeed);
    });
    RegisterSideGear<TurntableController>(
        "TurntableController", [](auto& type) { type.Field("RotSpeed", &TurntableController::RotSpeed); });
    RegisterSideGear<HandrailController>(
        "HandrailController", [](auto& type) { type.Field("RotSpeed", &HandrailController::RotSpeed); });
    RegisterSideGear<GlassBoxController>("GlassBoxController", [](auto& type) {
        type.Field("FoodPrefabList", &GlassBoxController::FoodPrefabList);
    });
    RegisterSideGear<BalloonItemController>("BalloonItemController", [](auto&) {});
    // Bypasses RegisterSideGear because it takes the four state fields without Stand; content that
    // sets Stand on this gear finds no such field registered here.
    ComponentRegistrar<ExchangeSideController>("ExchangeSideController", [](auto& type) {
        GearFields<ExchangeSideController>(type);
        type.Field("IsShowEffect", &ExchangeSideController::IsShowEffect)
            .Field("IsTryOnSkin", &ExchangeSideController::IsTryOnSkin)
            .Field("IsTryOnPet", &ExchangeSideController::IsTryOnPet)
            .Field("RotSpeed", &ExchangeSideController::RotSpeed);
    });
    // Registered by name alone: no fields are described here, not even State.
    ComponentRegistrar<GlassWallController>("GlassWallController");
    ComponentRegistrar<ValveController>("ValveController", [](auto& type) {
        type.Field("FoodPrefab", &ValveController::FoodPrefab).Field("Count", &ValveController::Count);
    });
    ComponentRegistrar<AerocraftController>("AerocraftController");
    ComponentRegistrar<BalloonController>("BalloonController");

    ComponentRegistrar<ItemBaseController>("ItemBaseController", [](auto& type) {
        type.Field("ContainNode", &ItemBaseController::ContainNode);
    });
    ComponentRegistrar<BrokenController>("BrokenController", [](auto& type) {
        type.Field("Ani", &BrokenController::Ani).Field("LoveAddCount", &BrokenController::LoveAddCount);
    });
    ComponentRegistrar<GlassMarkController>("GlassMarkController");
    ComponentRegistrar<MarkPassHider>("MarkPassHider");
    ComponentRegistrar<BackgroundChangeController>("BackgroundChangeController");
}
