/*
 * Puts the engine's process-wide state back to a known start and swaps the resource folder for
 * tests that bring their own files. Both work through static calls, so whatever one test leaves
 * behind would be met by the next. Order matters: old work is torn down first, and the clock is
 * set last.
 */
#include "support/WorldTest.h"

#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/res/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"

namespace testsupport {

using namespace platform;

// The base class has made the new folder by now, and previous_ is read before the body replaces
// the setting.
TempResourceFolder::TempResourceFolder() : previous_(Paths::ResourceFolder()) {
    Paths::SetResourceFolder(Path());
    Resources::InstallSceneBuilder();
    Resources::ClearCache();
}

TempResourceFolder::~TempResourceFolder() {
    // Runs before the TempDir base deletes the folder, so the engine is already pointed elsewhere.
    Paths::SetResourceFolder(previous_);
    Resources::ClearCache();
}

void TempResourceFolder::CopyFromPrevious(std::initializer_list<const char*> parts) const {
    for (const char* part : parts)
        std::filesystem::copy(previous_ / part, Path() / part,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    Resources::ClearCache();
}

void ResetWorld(const WorldSettings& settings) {
    Tweens::KillAll();
    SceneManager::Shutdown();
    Input::Reset();
    EventSystem::Reset();
    Engine::ResetQuit();
    // Comes before Time::Reset, so whatever this frame does to the clock is wiped as well.
    Engine::RunFrame(0);
    Time::Reset();
    Time::SetFixedFrameDelta(settings.FrameSeconds);
    // A fixed step far longer than any test keeps physics and FixedUpdate still.
    Time::SetFixedDeltaTime(settings.Physics ? static_cast<float>(settings.FrameSeconds) : 1000.0f);
}

void WorldTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::RunFrame(0);
}

}  // namespace testsupport
