/*
 * Sums frame time in CurrentTime and destroys the node in the first frame that reaches RemoveTime.
 */
#include "gameplay/props/ParticleAutoRemove.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

void ParticleAutoRemove::Update() {
    CurrentTime += platform::Time::DeltaTime();
    if (CurrentTime >= RemoveTime) platform::SceneManager::Destroy(GetNode());
}
