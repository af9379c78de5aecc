#include "screens/ScreenReports.h"

#include "platform/log/Log.h"

// The ad-network wrapper and the analytics service are not part of the build yet; until they are, the
// reports are written to the engine log so a session still shows what was reported.
void ScreenReports::LevelStart(int level) {
    platform::Log::Info("Analytics: level start {} (0, 0)", level);
}

void ScreenReports::LevelComplete(int level) {
    platform::Log::Info("Analytics: level complete {} (0, 0)", level);
}

void ScreenReports::LevelFail(int level) {
    platform::Log::Info("Analytics: level fail {} (0, 0)", level);
}

void ScreenReports::LevelStartFromHome(int level) {
    platform::Log::Info("Analytics: level start {}", level);
}

void ScreenReports::UiInteraction(std::string_view action, std::string_view name) {
    platform::Log::Info("Analytics: UI interaction \"{}\" / \"{}\"", action, name);
}
