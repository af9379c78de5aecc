/*
 * Tells the resource registry under which name files refer to the gameplay components and which of
 * their members files may set. Register hands each component type to a ComponentRegistrar, mostly
 * with a small lambda that lists the fields. The two templates before it carry what several
 * pickups share: the container field and the set of buff settings. The quoted names are matched
 * against data, so renaming a C++ member alone does no harm, while changing its string needs the
 * scenes and prefabs changed too.
 */
#include "gameplay/GameplayComponents.h"

#include "core/define/BuffType.h"
#include "core/define/GenderType.h"
#include "gameplay/bag/BagController.h"
#include "gameplay/clips/ResultClips.h"
#include "gameplay/figure/AllSkinChangeController.h"
#include "gameplay/figure/BodyChangeHelper.h"
#include "gameplay/figure/ChangeSkinController.h"
#include "gameplay/figure/FigureChangeHelper.h"
#include "gameplay/npc/NpcController.h"
#include "gameplay/pickup/CharacterFlyController.h"
#include "gameplay/pickup/ClothController.h"
#include "gameplay/pickup/CoinController.h"
#include "gameplay/pickup/GraduallyChangeWeight.h"
#include "gameplay/pickup/GraduallyShoot.h"
#include "gameplay/pickup/ImmediatelyChangeWeight.h"
#include "gameplay/pickup/MultipleController.h"
#include "gameplay/pickup/PetController.h"
#include "gameplay/pickup/RewardClothController.h"
#include "gameplay/player/GuideController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/props/AdjustPointController.h"
#include "gameplay/props/ExtendCarrier.h"
#include "gameplay/props/ParticleAutoRemove.h"
#include "gameplay/props/SkinModelDrag.h"
#include "gameplay/props/SpectatorController.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/res/ComponentRegistrar.h"

#include <string>
#include <utility>
#include <vector>

namespace {
using platform::ComponentRegistrar;

// The texts accepted for a gender; a further GenderType value needs a row here before files can
// name it.
const std::vector<std::pair<std::string, GenderType>> GenderNames{{"Boy", GenderType::Boy},
                                                                   {"Girl", GenderType::Girl}};

// The container field every pickup inherits.
template <class T>
void ItemFields(typename ComponentRegistrar<T>::Fields& type) {
    // The member belongs to ItemBaseController, so T must derive from it. T cannot be deduced from
    // the Fields parameter, which is why callers name the type explicitly.
    type.Field("ContainNode", &ItemBaseController::ContainNode);
}

// Registers one timed pickup under name, with the settings that buff pickups have in
// BuffBaseController. T must be that class or derive from it.
template <class T>
void RegisterBuffPickup(const char* name) {
    ComponentRegistrar<T>(name, [](auto& type) {
        ItemFields<T>(type);
        type.Field("Duration", &BuffBaseController::Duration)
            .Field("Interval", &BuffBaseController::Interval)
            .Property(
                "RejectBuffTypeList",
                [](T& pickup) {
                    // The rejected buff types are exchanged as plain integers, so the getter
                    // converts each enumerator to its number and keeps the order of the list.
                    std::vector<int> numbers;
                    for (BuffType type : pickup.RejectBuffTypeList) numbers.push_back(static_cast<int>(type));
                    return numbers;
                },
                [](T& pickup, const std::vector<int>& numbers) {
                    // Setting replaces the list: without the clear, entries already there would
                    // stay in front of the ones read.
                    pickup.RejectBuffTypeList.clear();
                    // The numbers are the enumerators' values, so reordering BuffType would change
                    // what lists already stored in files mean.
                    for (int number : numbers) pickup.RejectBuffTypeList.push_back(static_cast<BuffType>(number));
                })
            .Enum("BuffType", &BuffBaseController::BuffType,
                  {{"GainWeight", BuffType::GainWeight},
                   {"LostWeight", BuffType::LostWeight},
                   {"GraduallyShoot", BuffType::GraduallyShoot}});
        // Decided at compile time: the other pickup types drop the branch, whereas a plain if
        // would make them compile a field of a class they are not.
        if constexpr (std::is_same_v<T, GraduallyChangeWeight>)
            type.Field("ChangeWeightNumber", &GraduallyChangeWeight::ChangeWeightNumber);
    });
}
}  // namespace

void GameplayComponents::Register() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a nested call made during registration also returns at once.
    registered = true;

    // No field list is given, so files can name the component but this call offers them no member
    // to set.
    ComponentRegistrar<PlayerController>("PlayerController");
    ComponentRegistrar<NpcController>("NpcController", [](auto& type) { type.Field("HitRateList", &NpcController::HitRateList); });
    ComponentRegistrar<FigureChangeHelper>("FigureChangeHelper",
                                           [](auto& type) { type.Field("Owner", &FigureChangeHelper::Owner); });
    ComponentRegistrar<BodyChangeHelper>("BodyChangeHelper", [](auto& type) {
        type.Field("ChangeSkinList", &BodyChangeHelper::ChangeSkinList).Field("ClothNodeList", &BodyChangeHelper::ClothNodeList);
    });
    ComponentRegistrar<ChangeSkinController>("ChangeSkinController", [](auto& type) {
        // Exchanged as one of the texts in GenderNames rather than as a number.
        type.Enum("CurrentGenderType", &ChangeSkinController::CurrentGenderType, GenderNames);
    });
    ComponentRegistrar<AllSkinChangeController>("AllSkinChangeController");

    // The base class is registered beside its two variants, so a file can name it directly. Of the
    // three, only GraduallyChangeWeight adds a field to the common set.
    RegisterBuffPickup<BuffBaseController>("BuffBaseController");
    RegisterBuffPickup<GraduallyChangeWeight>("GraduallyChangeWeight");
    RegisterBuffPickup<GraduallyShoot>("GraduallyShoot");
    ComponentRegistrar<FoodBaseController>("FoodBaseController", [](auto& type) {
        ItemFields<FoodBaseController>(type);
        type.Field("ChangeWeightNumber", &FoodBaseController::ChangeWeightNumber);
    });
    ComponentRegistrar<ImmediatelyChangeWeight>("ImmediatelyChangeWeight", [](auto& type) {
        ItemFields<ImmediatelyChangeWeight>(type);
        // Taken from FoodBaseController, so both food entries set the very same inherited member.
        type.Field("ChangeWeightNumber", &FoodBaseController::ChangeWeightNumber);
    });
    ComponentRegistrar<ClothController>("ClothController", [](auto& type) {
        ItemFields<ClothController>(type);
        type.Field("SuitId", &ClothController::SuitId).Field("ChangeWeightNumber", &ClothController::ChangeWeightNumber);
    });
    ComponentRegistrar<RewardClothController>("RewardClothController", [](auto& type) {
        ItemFields<RewardClothController>(type);
        type.Field("ClothIndexs", &RewardClothController::ClothIndexs)
            .Field("ChangeWeightNumber", &RewardClothController::ChangeWeightNumber);
    });
    ComponentRegistrar<PetController>("PetController", [](auto& type) {
        ItemFields<PetController>(type);
        type.Field("PetId", &PetController::PetId);
    });
    ComponentRegistrar<CoinController>("CoinController", [](auto& type) {
        ItemFields<CoinController>(type);
        type.Field("CoinNumber", &CoinController::CoinNumber);
    });
    // Neither this entry nor the next calls ItemFields, so ContainNode is not registered here for
    // them.
    ComponentRegistrar<MultipleController>("MultipleController");
    ComponentRegistrar<CharacterFlyController>("CharacterFlyController", [](auto& type) {
        type.Field("FlyLocalHeight", &CharacterFlyController::FlyLocalHeight)
            .Field("ChangeNeedRecover", &CharacterFlyController::ChangeNeedRecover);
    });

    ComponentRegistrar<BagController>("BagController", [](auto& type) { type.Field("RemoveTime", &BagController::RemoveTime); });
    ComponentRegistrar<SpectatorController>("SpectatorController",
                                            [](auto& type) { type.Field("IsOverLookAt", &SpectatorController::IsOverLookAt); });
    ComponentRegistrar<SkinModelDrag>("SkinModelDrag");
    ComponentRegistrar<ExtendCarrier>("ExtendCarrier", [](auto& type) { type.Field("Speed", &ExtendCarrier::Speed); });
    ComponentRegistrar<ParticleAutoRemove>("ParticleAutoRemove",
                                           [](auto& type) { type.Field("RemoveTime", &ParticleAutoRemove::RemoveTime); });
    ComponentRegistrar<AdjustPointController>("AdjustPointController",
                                              [](auto& type) { type.Field("AdjustPointNode", &AdjustPointController::AdjustPointNode); });
    ComponentRegistrar<GuideController>("GuideController", [](auto& type) {
        type.Field("Player", &GuideController::Player)
            .Field("Npc", &GuideController::Npc)
            .Field("StartNode", &GuideController::StartNode)
            .Field("TargetNode", &GuideController::TargetNode);
    });
    // Sits behind the same guard, so this function registers the clip kinds only once as well.
    ResultClips::Register();
}
