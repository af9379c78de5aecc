/*
 * Swaps an intact pane for its shattering animation when an unclaimed bag hits during the
 * extension run. Both nodes are looked up once beside this one, and a missing one is logged and
 * skipped, so the hit still works without it.
 */
#include "gears/GlassMarkController.h"

#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "gears/BagContact.h"
#include "gears/GearEffect.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"

void GlassMarkController::Awake() {
    platform::Node* parent = GetNode()->Parent();
    // Pairs each handle with its sibling's name so both share one lookup and one error message.
    for (auto [field, name] :
         {std::pair{&GlassWallNode, "Ting_daoju_12_01"}, std::pair{&BreakAniNode, "GlassBreak"}}) {
        *field = parent ? parent->Find(name) : nullptr;
        if (!*field) platform::Log::Error("glass mark {}: no sibling \"{}\"", GetNode()->Path(), name);
    }
}

void GlassMarkController::OnCollisionEnter(const platform::Collision& collision) {
    // Tested before any effect, so a contact that does not count makes no sound and leaves the bag
    // unclaimed.
    if (!GameLogic::GameToExtend || !BagContact::IsUnclaimedBag(collision)) return;
    CommonHelper::PlayAudio("glass");
    BagContact::Claim(collision);
    if (platform::Node* glass = GlassWallNode.Get()) glass->SetActive(false);
    if (platform::Node* shatter = BreakAniNode.Get()) shatter->SetActive(true);
    GetNode()->SetActive(false);
    // The spark is not a child of this node, so it shows although the node was just switched off.
    GearEffect::Spawn(PreloadResourceData::HitEffectPrefab, GearEffect::InFrontOf(*GetNode()));
}
