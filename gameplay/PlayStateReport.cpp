/*
 * Writes a snapshot of the running level into the driver's JSON state. Install hands over Fill
 * once; Fill then looks the couples and bags up by name or tag on each call and keeps nothing in
 * between, so a scene change needs no notice. A couple or finish point that is absent leaves its
 * keys out, while the bag count and the guide values are written regardless.
 */
#include "gameplay/PlayStateReport.h"

#include "gameplay/bag/BagController.h"
#include "gameplay/buff/BuffBase.h"
#include "gameplay/npc/NpcController.h"
#include "gameplay/player/GuideController.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/Automation.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

namespace {
const char* BuffName(BuffType type) {
    switch (type) {
        case BuffType::LostWeight: return "LostWeight";
        case BuffType::GraduallyShoot: return "GraduallyShoot";
        case BuffType::GainWeight: break;
    }
    return "GainWeight";
}

platform::OrderedJson Couple(const CharacterBaseController& couple) {
    platform::OrderedJson buffs = platform::OrderedJson::object();
    for (const auto& buff : couple.BuffList) {
        auto& count = buffs[BuffName(buff->GetBuffType())];
        // The lookup adds a null for a buff type not met before, which becomes 1; two running
        // LostWeight buffs thus give a count of 2.
        count = count.is_null() ? 1 : count.get<int>() + 1;
    }
    return {{"weight", couple.GetWeight()},
            {"loveIndex", couple.GetCurrentLoveIndex()},
            {"z", couple.GetNode()->Position().z},
            {"buffs", buffs}};
}

template <class T>
T* FindCouple(std::string_view name) {
    platform::Node* node = platform::SceneManager::Find(name);
    return node ? node->GetComponent<T>() : nullptr;
}
}  // namespace

void PlayStateReport::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    platform::Automation::AddStateProvider(Fill);
}

void PlayStateReport::Fill(platform::OrderedJson& state) {
    if (auto* player = FindCouple<PlayerController>("Player")) {
        state["player"] = Couple(*player);
        if (player->DestinationPos) state["finishZ"] = player->DestinationPos->Position().z;
    }
    if (auto* npc = FindCouple<NpcController>("Npc")) state["npc"] = Couple(*npc);
    int bags = 0;
    // The tag alone is not enough: a tagged node without a BagController is not counted.
    for (platform::Node* bag : platform::SceneManager::FindGameObjectsWithTag("Bag"))
        if (bag->GetComponent<BagController>()) ++bags;
    state["bagsInFlight"] = bags;
    state["guideRunning"] = GuideController::RunningGuide;
    state["guideStep"] = static_cast<int>(GuideController::CurrentStep);
}
