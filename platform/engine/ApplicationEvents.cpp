/*
 * Keeps the focus and pause flags and forwards only real changes, so repeated reports send
 * nothing.
 */
#include "platform/engine/ApplicationEvents.h"

#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdNetwork.h"

namespace platform {
namespace {

bool g_hasFocus = true;
bool g_paused = false;

}  // namespace

void ApplicationEvents::SetFocus(bool hasFocus) {
    if (g_hasFocus == hasFocus) return;
    g_hasFocus = hasFocus;
    // The ad SDK hears of it first, as a real one does from the operating system.
    AdNetwork::SetFocus(hasFocus);
    SceneManager::SendApplicationFocus(hasFocus);
}

void ApplicationEvents::SetPaused(bool paused) {
    if (g_paused == paused) return;
    // Stored before the hooks run, so a hook that asks IsPaused sees the new state.
    g_paused = paused;
    SceneManager::SendApplicationPause(paused);
}

// Either setter may find nothing to do: a window that already lost focus only gets the pause.
void ApplicationEvents::SetInForeground(bool foreground) {
    if (foreground) {
        SetPaused(false);
        SetFocus(true);
    } else {
        SetFocus(false);
        SetPaused(true);
    }
}

bool ApplicationEvents::HasFocus() {
    return g_hasFocus;
}

bool ApplicationEvents::IsPaused() {
    return g_paused;
}

void ApplicationEvents::Reset() {
    g_hasFocus = true;
    g_paused = false;
}

}  // namespace platform
