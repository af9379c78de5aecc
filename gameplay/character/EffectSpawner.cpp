/*
 * Clones effect templates and places each clone, either at the origin of a parent node or at a
 * world position without a parent. Emoji only chooses the template and hands it to AtOrigin. Both
 * placing methods return null when the template is missing, so callers need no test of their own
 * beforehand.
 */
#include "gameplay/character/EffectSpawner.h"

#include "core/helper/PreloadResourceData.h"
#include "gameplay/character/CharacterBaseController.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"

void EffectSpawner::Emoji(const CharacterBaseController& owner, bool rose) {
    AtOrigin(rose ? PreloadResourceData::LoveEmojiPrefab : PreloadResourceData::HateEmojiPrefab,
             owner.GetEffectNode());
}

platform::Node* EffectSpawner::AtOrigin(const platform::Handle<const platform::Node>& effect, platform::Node* parent) {
    const platform::Node* original = effect.Get();
    // A null parent has to stop here, because Instantiate would make the clone a scene root, as
    // AtWorld does.
    if (!original || !parent) return nullptr;
    platform::Node* clone = platform::Resources::Instantiate(*original, parent, false);
    if (clone) clone->SetLocalPosition(platform::Vector3::Zero());
    return clone;
}

platform::Node* EffectSpawner::AtWorld(const platform::Handle<const platform::Node>& effect,
                                       const platform::Vector3& position) {
    const platform::Node* original = effect.Get();
    if (!original) return nullptr;
    platform::Node* clone = platform::Resources::Instantiate(*original, nullptr, false);
    if (clone) clone->SetPosition(position);
    return clone;
}
