/*
 * Runs a one-second countdown on a node that survives scene changes, then requests the
 * configuration once. The countdown stays idle after that until Open arms it again.
 */
#include "content/NetWorkListen.h"

#include "content/WebApi.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace {

platform::Handle<NetWorkListen>& Listener() {
    static platform::Handle<NetWorkListen> listener;
    return listener;
}

}  // namespace

NetWorkListen* NetWorkListen::Instance() {
    return Listener().Get();
}

void NetWorkListen::Open() {
    if (NetWorkListen* listener = Listener().Get(); listener && Listener().IsUsable()) {
        listener->checking_ = true;
        return;
    }
    platform::Node* node = platform::Node::Create("NetWorkListen");
    platform::SceneManager::DontDestroyOnLoad(node);
    Listener() = node->AddComponent<NetWorkListen>();
}

void NetWorkListen::Close() {
    if (NetWorkListen* listener = Listener().Get()) platform::SceneManager::Destroy(listener->GetNode());
    Listener().Reset();
}

void NetWorkListen::Update() {
    if (!checking_) return;
    elapsed_ += platform::Time::UnscaledDeltaTime();
    if (elapsed_ < CheakGap) return;
    // Carries the overshoot into the next countdown: 1.02 leaves 0.02.
    elapsed_ -= CheakGap;
    // Cleared before the request, so an Open made during GetConfig would stay in effect.
    checking_ = false;
    WebApi::GetConfig();
}
