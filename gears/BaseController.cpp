/*
 * Finds the gear's root in Awake, hides it in Start and polls the player's distance in Update
 * until Reveal restores the scale and sets IsShow, which ends the polling. Collisions run
 * separately: OnCollisionEnter claims the bag and hands the contact to the subclass hook. Once
 * inert_ is set, neither subclass hook is called, but the reveal still happens.
 */
#include "gears/BaseController.h"

#include "core/define/ConstantDefine.h"
#include "core/helper/CommonHelper.h"
#include "gears/BagContact.h"
#include "platform/log/Log.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <cmath>

using platform::Node;

void BaseController::Awake() {
    ParentNode = GetNode()->Parent();
    if (!ParentNode) MarkInert("it has no root (the gear's node needs a parent)");
}

void BaseController::Start() {
    PlayerNode = platform::SceneManager::Find("Player");
    Node* root = Root();
    if (!root) return;
    // Saved before the scale goes to zero; read afterwards, it would make Reveal restore a zero
    // scale.
    OriginScale = root->LocalScale();
    root->SetLocalScale(platform::Vector3::Zero());
    if (!PlayerNode) {
        // Without a player nothing could ever bring the gear near: show it rather than lose it.
        platform::Log::Error("gear {}: no scene object \"Player\" to measure the distance to; shown at once",
                             GetNode()->Path());
        Reveal();
    }
}

void BaseController::Update() {
    if (IsShow) return;
    CurrentTime += platform::Time::DeltaTime();
    if (CurrentTime < 1.0f) return;
    // Subtracting keeps the remainder: 0.99 plus a frame of 0.03 gives 1.02, so the next second
    // starts from 0.02.
    CurrentTime -= 1.0f;
    Node* root = Root();
    Node* player = PlayerNode.Get();
    if (!root || !player) return;
    if (std::fabs(root->Position().z - player->Position().z) <= ConstantDefine::ShowGearDistance) Reveal();
}

void BaseController::Reveal() {
    if (Node* root = Root()) root->SetLocalScale(OriginScale);
    IsShow = true;
    if (!inert_) ShowFunction();
}

void BaseController::OnCollisionEnter(const platform::Collision& collision) {
    // Claiming comes before the inert test, so an inert gear still uses up the bag.
    if (!BagContact::Claim(collision)) return;
    if (inert_) return;
    CollisionEnterFunc(collision);
}

Node* BaseController::Require(Node* parent, std::string_view path) {
    if (!parent) return nullptr;
    if (Node* found = parent->Find(path)) return found;
    MarkInert(fmt::format("its content has no node \"{}\" under \"{}\"", path, parent->Name()));
    return nullptr;
}

void BaseController::MarkInert(std::string_view reason) {
    if (inert_) return;
    inert_ = true;
    platform::Log::Error("gear {}: {}; the gear stays inert", GetNode()->Path(), reason);
}
