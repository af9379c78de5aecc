/*
 * Supplies the behaviours that result timelines run. Register ties asset names to factories, which
 * build a clip from its JSON fields; when the clip starts, it opens a result window, drives a
 * couple's animator or sends an event. Clips hold no link to the characters and find them by node
 * name when needed. Register has to run before those asset names can be resolved.
 */
#include "gameplay/clips/ResultClips.h"

#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TimelineClipRegistry.h"
#include "platform/io/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <any>

namespace {
// Searches the scene at each call. Null when the couple, its "Model" child or the animator is
// missing, and callers then skip the animation.
platform::Animator* ModelAnimator(std::string_view couple) {
    platform::Node* root = platform::SceneManager::Find(couple);
    platform::Node* model = root ? root->Find("Model") : nullptr;
    return model ? model->GetComponent<platform::Animator>() : nullptr;
}

// A missing field and one of the wrong kind both give the fallback, with nothing logged: IsPlayer
// stored as the text "no" yields true.
template <class V>
V FieldOr(const platform::Json& fields, const char* name, V fallback) {
    auto found = fields.find(name);
    if (found == fields.end()) return fallback;
    try {
        return found->template get<V>();
    } catch (const std::exception&) {
        return fallback;  // a field of the wrong kind keeps the default
    }
}
}  // namespace

void PlayWin::OnClipStart(const platform::TimelineClipContext& /*context*/) {
    // The comparison is exact, and text other than the two results opens no window.
    if (Result == "Victory") {
        UIManager::OpenWindow("SuccessView", -1, WindowArgs{std::any(Common::LevelEndType::Win)});
        if (GameLogic::IsSpecialLevel)
            if (platform::Animator* animator = ModelAnimator("Player")) animator->Play("winIdle");
    } else if (Result == "Failed") {
        UIManager::OpenWindow("FailedView");
        // The winner is the one animated, so a failed level plays the win pose on the rival's
        // model.
        if (GameLogic::IsSpecialLevel)
            if (platform::Animator* animator = ModelAnimator("Npc")) animator->Play("winIdle");
    }
}

void SetAniTrigger::OnClipStart(const platform::TimelineClipContext& /*context*/) {
    platform::Animator* animator = ModelAnimator(IsPlayer ? "Player" : "Npc");
    if (!animator) return;
    // Only the player's win trigger is swapped. It goes straight to the animator, so the filter in
    // CharacterBaseController::SetTrigger does not apply here.
    if (IsPlayer && TriggerName == "ToWin" && GameLogic::CurrentLevelChangeType != LevelChangeType::Normal)
        animator->SetTrigger("ToAngelEvilWin");
    else
        animator->SetTrigger(TriggerName);
}

void OverLookAt::OnClipStart(const platform::TimelineClipContext& /*context*/) {
    EventListenerManager::SendEvent(ConstantDefine::OVER_LOOK_AT);
}

void ResultClips::Register() {
    platform::TimelineClipRegistry::Register("PlayWinAsset", [](const platform::Json& fields) {
        auto clip = std::make_unique<PlayWin>();
        clip->Result = FieldOr<std::string>(fields, "Result", "");
        // Converting to the base pointer gives the three factories the same return type.
        return std::unique_ptr<platform::TimelineClipBehaviour>(std::move(clip));
    });
    platform::TimelineClipRegistry::Register("SetAniTriggerAsset", [](const platform::Json& fields) {
        auto clip = std::make_unique<SetAniTrigger>();
        clip->IsPlayer = FieldOr<bool>(fields, "IsPlayer", true);
        clip->TriggerName = FieldOr<std::string>(fields, "TriggerName", "");
        return std::unique_ptr<platform::TimelineClipBehaviour>(std::move(clip));
    });
    platform::TimelineClipRegistry::Register("OverLookAtAsset", [](const platform::Json&) {
        return std::unique_ptr<platform::TimelineClipBehaviour>(std::make_unique<OverLookAt>());
    });
}
