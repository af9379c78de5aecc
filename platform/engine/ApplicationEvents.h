#pragma once
// The program's focus and pause state, forwarded to the ad SDK and to every running component's
// OnApplicationFocus and OnApplicationPause hooks when it changes. The window reports focus and minimising; the automation driver
// sends them with `set focus false|true`.
namespace platform {

class ApplicationEvents {
public:
    /// Sends OnApplicationFocus when the focus changes.
    static void SetFocus(bool hasFocus);
    /// Sends OnApplicationPause when the pause state changes.
    static void SetPaused(bool paused);
    /// Going to the background as a phone does: focus lost, then paused; coming back: unpaused, then focus.
    static void SetInForeground(bool foreground);

    static bool HasFocus();
    static bool IsPaused();
    /// Focused and running again, without hooks (tests).
    static void Reset();
};

}  // namespace platform
