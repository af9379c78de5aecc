// The finish of a level for the player's couple: the win rule (a tie is a win), the final walks, the
// extension run of a won normal level with its pose, props and dialog, and the result camera.
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/helper/CommonHelper.h"
#include "core/tables/LevelTemplate.h"
#include "core/ui/UIManager.h"
#include "gameplay/npc/NpcController.h"
#include "gameplay/player/LevelHud.h"
#include "gameplay/player/PlayerController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"

#include <any>
#include <string>

namespace {
// Both paths end with a slash so that FindResultNodes can append the name of a prop.
constexpr std::string_view BoyHand =
    "Model/Bip002/Bip001 Pelvis001/Bip001 Spine002/Bip001 Spine003/Bip001 R Clavicle001/Bip001 R UpperArm001/"
    "Bip001 R Forearm001/Bip001 R Hand001/Point_R Hand001/";
constexpr std::string_view GirlHand =
    "Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/"
    "Bip001 R Forearm/Bip001 R Hand/Point_R Hand/";

// One dialog for each result action. Action n reads entry n - 1, so action 3 takes the third
// entry; StartExtension checks the range 1 to 4 before indexing.
struct DialogLines {
    const char* Girl;
    const char* Boy;
};
// By result action 1…4.
constexpr DialogLines Dialogs[] = {
    {"", "OH GOD, I GOT A CRASH.\nWILL YOU GO ON A DATE WITH ME?"},
    {"WE MADE IT! CHEERS!", "LET'S HEAD FOR THE NEXT STAGE!"},
    {"", "WE MADE IT , WILL YOU MARRY ME?"},
    {"A NEW ROMANCE JOURNEY IS WAITING FOR US!", ""},
};

// Looks the opponent up by scene name and logs when it is missing. The finish checks then count
// the level as won instead of stopping.
NpcController* FindNpc() {
    platform::Node* node = platform::SceneManager::Find("Npc");
    NpcController* npc = node ? node->GetComponent<NpcController>() : nullptr;
    if (!npc) platform::Log::Error("Level: no scene object \"Npc\" with an NpcController");
    return npc;
}

// Logs the missing name itself, so callers need only a null check.
platform::Node* FindSceneObject(std::string_view name) {
    platform::Node* node = platform::SceneManager::Find(name);
    if (!node) platform::Log::Error("Level: no scene object \"" + std::string(name) + "\"");
    return node;
}

void OpenSuccess() { UIManager::OpenWindow("SuccessView", -1, WindowArgs{std::any(Common::LevelEndType::Win)}); }

void SetVisible(const platform::Handle<platform::Node>& node, bool visible) {
    if (node) node->SetActive(visible);
}
}  // namespace

int PlayerController::ResultActionType() const {
    const LevelTemplate* level = LevelTemplate::Tem(PlayerData::CurrentLevelIndex());
    return level ? level->ResultActionType_92 : 0;
}

// Finds the props and dialog nodes of the result scene. Awake calls this on both level kinds, so
// every handle is filled before the finish.
void PlayerController::FindResultNodes() {
    const std::string boyHand(BoyHand);
    ResultFlower = RequireChild(boyHand + "Flower");
    ResultManGlass = RequireChild(boyHand + "Glass");
    ResultRing = RequireChild(boyHand + "Ring");
    ResultWomanGlass = RequireChild(std::string(GirlHand) + "Glass");
    ResultStart = RequireChild("Finish_Love");
    const int n = ResultActionType();
    // Actions 5 and 6 show no dialog, so their levels need no dialog nodes; the two handles stay
    // empty.
    if (n == 5 || n == 6) return;
    GirlDialogNode = RequireChild("GirlDialog_" + std::to_string(n));
    BoyDialogNode = RequireChild("BoyDialog_" + std::to_string(n));
}

// Finish of a normal level. A win leads both couples into the extension run, while a loss walks
// them to their end places and plays the result camera.
void PlayerController::CheckOverGroup() {
    // Progress runs along z, and the couple must be past the mark, not just on it.
    if (!DestinationPos || GetNode()->Position().z <= DestinationPos->Position().z) return;
    // Buffs end before the weights are compared, so the result is taken with none of them still
    // running.
    ClearBuff();
    GameLogic::GameToResult = true;
    NpcController* npc = FindNpc();
    // With 50 against 50 the player wins, with 49 against 50 the player loses, and without an
    // opponent the player wins.
    const bool isVictory = !npc || GetWeight() >= npc->GetWeight();
    if (isVictory) {
        CommonHelper::PlayAudio("cheer");
        if (npc) npc->MoveToTarget_AB();
        if (platform::Node* extendStart = FindSceneObject("ExtendStartPoint")) {
            // The walk takes seconds, so its callback checks a handle in case the player is gone
            // by then.
            platform::Handle<PlayerController> self(this);
            // StartExtension waits for the end of this walk, so pose and dialog appear at the
            // extension's start point.
            platform::NodeTweens::Move(*GetNode(), extendStart->Position(), ConstantDefine::OverMoveTargetTime_AB + 2.5f)
                .SetEase(platform::Ease::Linear)
                .OnComplete([self] {
                    if (self) self->StartExtension();
                });
        } else {
            StartExtension();  // no extension track: the win still reaches its screen
        }
    } else {
        if (npc) npc->MoveToTarget();
        MoveToTarget();
        PlayResultTimeLine(false);
    }
    // The HUD hears the outcome on both paths; without an open HUD the finish still goes on.
    if (LevelHud* hud = LevelHud::Open()) hud->OverShowLevelTipAni(isVictory);
}

// Finish of a special level. There is no extension run: both outcomes take the same walk and
// camera move, and the result only picks the timeline and the HUD message.
void PlayerController::CheckOver() {
    if (!DestinationPos || GetNode()->Position().z <= DestinationPos->Position().z) return;
    ClearBuff();
    // Both couples put their bags away before the final walk.
    SetHandBagVisible(false);
    GameLogic::GameToResult = true;
    NpcController* npc = FindNpc();
    const bool isVictory = !npc || GetWeight() >= npc->GetWeight();
    if (npc) {
        npc->SetHandBagVisible(false);
        npc->MoveToTarget();
    }
    if (LevelHud* hud = LevelHud::Open()) hud->OverShowLevelTipAni(isVictory);
    MoveToTarget();
    PlayResultTimeLine(isVictory);
}

// Plays the result pose and opens the success screen 4 s later. The wait is the same for every
// action: 0.5 s plus 3.5 s with a dialog, 4 s for actions 5 and 6, and 0.5 s plus 3.5 s for other
// values.
void PlayerController::StartExtension() {
    // Has to be set before the sequence runs, as its last callback opens the screen only while
    // this is still true.
    GameLogic::GameToExtend = true;
    if (MainCamera)
        if (auto* animation = MainCamera->GetComponent<platform::Animation>()) animation->Play();
    const int n = ResultActionType();
    ShowResultProps(n);
    // The trigger name carries the action number, so action 2 fires "ToResult2".
    SetTrigger("ToResult" + std::to_string(n));
    platform::Sequence sequence = platform::Sequence::Create();
    sequence.SetTarget(GetNode());  // ends with the level if it is left before the screen opens
    if (n >= 1 && n <= 4) {
        const DialogLines& lines = Dialogs[n - 1];
        // The callback gets copies of the handles and lines, not this, so it does not depend on
        // the controller still being there.
        platform::Handle<platform::Node> girl = GirlDialogNode, boy = BoyDialogNode;
        sequence.AppendInterval(0.5f).AppendCallback([girl, boy, lines] {
            // Positions are read when the dialog appears, not when it is scheduled, so they match
            // where the couple stands then. A missing node gives the zero point.
            const platform::Vector3 girlPos = girl ? girl->Position() : platform::Vector3::Zero();
            const platform::Vector3 boyPos = boy ? boy->Position() : platform::Vector3::Zero();
            EventListenerManager::SendEvent(ConstantDefine::SHOW_DIALOG, girlPos, boyPos, std::string(lines.Girl),
                                            std::string(lines.Boy));
        });
        sequence.AppendInterval(3.5f);
    } else if (n == 5 || n == 6) {
        sequence.AppendInterval(4.0f);
    } else {
        sequence.AppendInterval(0.5f).AppendInterval(3.5f);
    }
    sequence.AppendCallback([] {
        // A glass mark may have ended the run first and opened the screen itself.
        if (GameLogic::GameToExtend) OpenSuccess();
    });
}

// Sets every prop on each call, so those of other actions are switched off too. Action 1 shows the
// flower and "Finish_Love", 2 both glasses, 3 the ring, and other values none.
void PlayerController::ShowResultProps(int n) {
    SetVisible(ResultFlower, n == 1);
    SetVisible(ResultStart, n == 1);
    SetVisible(ResultManGlass, n == 2);
    SetVisible(ResultWomanGlass, n == 2);
    SetVisible(ResultRing, n == 3);
}

// Walks the couple to "PlayerOverPos" at a constant pace. Without that object the couple stays
// where it is, but the caller's camera move still runs.
void PlayerController::MoveToTarget() {
    platform::Node* target = FindSceneObject("PlayerOverPos");
    if (!target) return;
    // The time is fixed, so the walking speed depends on the distance left.
    const float duration =
        GameLogic::IsSpecialLevel ? ConstantDefine::OverMoveTargetTime : ConstantDefine::OverMoveTargetTime_AB + 1.0f;
    platform::Handle<PlayerController> self(this);
    platform::Handle<platform::Node> place(target);
    platform::NodeTweens::Move(*GetNode(), target->Position(), duration)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self, place] {
            // The two handles are checked apart: the pet goes idle even if the place is gone, and
            // only the attaching is skipped.
            if (!self) return;
            self->PetToIdel();
            if (place) self->GetNode()->SetParent(place.Get(), true);
        });
}

// Moves the camera to the result view within 1 s, then plays the timeline for the outcome. Without
// a camera or view nothing happens; without the timeline root the camera still moves and the cheer
// still plays.
void PlayerController::PlayResultTimeLine(bool isVictory) {
    platform::Node* root = FindSceneObject("TimeLineRoot");
    platform::Node* view = FindSceneObject("OverCameraPos");
    if (!MainCamera || !view) return;
    platform::Node& camera = *MainCamera;
    // The camera was found as a child of the player, whose final walk would carry it along, so it
    // is moved to the view node before its own tweens start.
    camera.SetParent(view, true);
    platform::NodeTweens::Rotate(camera, view->EulerAngles(), 1.0f);
    platform::Handle<platform::Node> timelineRoot(root);
    platform::NodeTweens::Move(camera, view->Position(), 1.0f)
        .SetEase(platform::Ease::Linear)
        .OnComplete([timelineRoot, isVictory] {
            CommonHelper::PlayAudio("cheer");
            // Normal levels reach this point only after a loss, because a win goes through
            // StartExtension instead.
            if (!GameLogic::IsSpecialLevel)
                if (LevelHud* hud = LevelHud::Open()) hud->ResetNpcProgressScale();
            if (!timelineRoot) return;
            // The timeline is searched below the root only now, after the camera has arrived, and
            // a missing one is logged.
            platform::Node* timeline = timelineRoot->Find(isVictory ? "VictoryOverTimeLine" : "FailedOverTimeLine");
            auto* director = timeline ? timeline->GetComponent<platform::PlayableDirector>() : nullptr;
            if (director) director->Play();
            else platform::Log::Error("Level: TimeLineRoot has no playable result timeline");
        });
}
