/*
 * Keeps an icon's sprite in step with preview and change events, and its visibility in step with
 * the followed model. Awake picks a pair of events by Kind and then shows the worn item, since
 * events report only later choices. Show changes the sprite path alone; LateUpdate decides each
 * frame whether the icon is visible.
 */
#include "screens/PreviewIcon.h"

#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/PetTemplate.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

#include <string>
#include <string_view>

// Kind must be set before this runs, because the listeners are chosen once.
void PreviewIcon::Awake() {
    const bool pet = Kind == PreviewKind::Pet;
    EventListenerManager::RegisterEventListener(
        this, pet ? ConstantDefine::PREVIEW_PET : ConstantDefine::PREVIEW_SKIN, &PreviewIcon::Show);
    EventListenerManager::RegisterEventListener(
        this, pet ? ConstantDefine::CHANGE_PET : ConstantDefine::CHANGE_SKIN, &PreviewIcon::Show);
    ShowWorn();
}

void PreviewIcon::OnDestroy() {
    // All four events are removed whatever Kind is, so a Kind changed after Awake leaves no
    // listener behind.
    for (std::string_view event : {ConstantDefine::PREVIEW_PET, ConstantDefine::CHANGE_PET,
                                   ConstantDefine::PREVIEW_SKIN, ConstantDefine::CHANGE_SKIN})
        EventListenerManager::UnregisterEventListener(this, event);
}

void PreviewIcon::LateUpdate() {
    platform::Image* icon = Icon.Get();
    platform::Node* model = Model.Get();
    // The icon also stays hidden while no sprite has been chosen.
    if (icon && model) icon->GetNode()->SetActive(model->ActiveInHierarchy() && !icon->Sprite.empty());
}

void PreviewIcon::ShowWorn() {
    switch (Kind) {
        case PreviewKind::Boy:
            Show(PlayerData::GetCurrentBoySkinIndex());
            break;
        case PreviewKind::Girl:
            Show(PlayerData::GetCurrentGirlSkinIndex());
            break;
        case PreviewKind::Pet:
            Show(PlayerData::GetCurrentPetIndex());
            break;
    }
}

// A cloth of the other gender (or an unknown id) leaves the icon as it is.
void PreviewIcon::Show(int id) {
    platform::Image* icon = Icon.Get();
    if (!icon) return;
    if (Kind == PreviewKind::Pet) {
        // An unknown pet, or one without an icon, keeps the previous picture.
        if (const PetTemplate* pet = PetTemplate::Tem(id); pet && !pet->Icon.empty())
            icon->Sprite = "UI/PetIcon/" + pet->Icon;
        return;
    }
    // The boy's and the girl's icon hear the same events, so the cloth's Gender decides which one
    // reacts: 1 for Boy, 2 for Girl.
    const int gender = Kind == PreviewKind::Boy ? 1 : 2;
    if (const ClothTemplate* cloth = ClothTemplate::Tem(id);
        cloth && cloth->Gender == gender && !cloth->Icon.empty())
        icon->Sprite = "UI/SkinIcon/" + cloth->Icon;
}
