/*
 * Counts a bag's age frame by frame and, once RemoveTime is reached, destroys its node as soon as
 * one of three independent tests holds.
 */
#include "gameplay/bag/BagController.h"

#include "core/define/ConstantDefine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

void BagController::Awake() {
    BallBody = GetNode()->GetComponent<platform::Rigidbody>();
    PlayerNode = platform::SceneManager::Find("Player");
}

void BagController::SetHaveCollision(bool v) {
    HaveCollision = v;
    // False only records the flag and leaves gravity as it is.
    if (v && BallBody) BallBody->SetUseGravity(true);
}

void BagController::Update() {
    CurrentTime += platform::Time::DeltaTime();
    if (CurrentTime < RemoveTime) return;
    platform::Node* node = GetNode();
    const platform::Vector3 position = node->Position();
    // The speed is compared squared, so 0.01 means 0.1 units per second. Without a body a bag
    // never counts as resting.
    const bool resting = BallBody && BallBody->Velocity().SqrMagnitude() <= 0.01f;
    const bool fallen = position.y <= -30.0f;
    const bool leftBehind = PlayerNode && platform::Vector3::Distance(position, PlayerNode->Position()) >=
                                              ConstantDefine::RemoveHeartDistance;
    if (resting || fallen || leftBehind) platform::SceneManager::Destroy(node);
}
