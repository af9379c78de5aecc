/*
 * Resolves the scenery sets, lane marks and tagged roads once in Awake, then waits for
 * CHANGE_LEVEL. OnChangeLevel flips their visibility in one pass and disables the component. Apart
 * from HideMarks, which is required, a node that was not found is a null handle that SetActive
 * skips.
 */
#include "gears/BackgroundChangeController.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

using platform::Node;
using platform::SceneManager;

namespace {
// Passing a null parent through lets one missing scene object leave its children null without a
// check at each lookup.
Node* ChildOf(Node* parent, const char* name) {
    return parent ? parent->Find(name) : nullptr;
}
void SetActive(const platform::Handle<Node>& node, bool active) {
    if (Node* target = node.Get()) target->SetActive(active);
}
}  // namespace

void BackgroundChangeController::Awake() {
    Node* change = SceneManager::Find("ChangeNode");
    HeavenNode = ChildOf(change, "Heaven");
    HellNode = ChildOf(change, "Hell");
    NormalNode = ChildOf(change, "Normal");
    Node* marks = SceneManager::Find("PlayerMark");
    DisplayGearNode = ChildOf(marks, "DisplayMarks");
    HideGearNode = ChildOf(marks, "HideMarks");
    PlayerRoadList.clear();
    for (Node* road : SceneManager::FindGameObjectsWithTag("HideRoad"))
        PlayerRoadList.emplace_back(road);
    EventListenerManager::RegisterEventListener(this, ConstantDefine::CHANGE_LEVEL,
                                                &BackgroundChangeController::OnChangeLevel);
}

void BackgroundChangeController::OnDestroy() {
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_LEVEL);
}

void BackgroundChangeController::OnChangeLevel(LevelChangeType type) {
    // HideMarks alone decides whether the level supports the switch. The test comes before any
    // change, so such a level is not left half switched.
    if (!HideGearNode) {
        platform::Log::Warning("{}: no \"PlayerMark/HideMarks\" in this level; the scenery stays as it is",
                               GetNode()->Path());
        return;
    }
    if (type == LevelChangeType::Hell) SetActive(HellNode, true);
    if (type == LevelChangeType::Heaven) SetActive(HeavenNode, true);
    for (const auto& road : PlayerRoadList)
        SetActive(road, false);
    SetActive(NormalNode, false);
    SetActive(HideGearNode, false);
    SetActive(DisplayGearNode, true);
    SetEnabled(false);
}
