#pragma once
// The engine's own frame systems and their fixed order. The program installs them all once at start-up, so
// none joins the loop in the middle of a frame (each facility also installs its own on first use, which is
// what tests rely on; the order below holds either way). Within each phase of Engine.h:
//
//   Input      window events → HTTP replies → pointer input and pointer hooks → UI events → the program's own
//              polling (audio, device) at order 0
//   FixedStep  FixedUpdate hooks, then one physics step and its contact hooks
//   Routines   stepped routines
//   Tweens     tweens and sequences
//   Animation  animators → legacy animations → timeline directors
//   Render     canvas layout → the program's own systems at order 0 → drawing
namespace platform {

class EngineSystems {
public:
    static constexpr int WindowEvents = -200;
    static constexpr int HttpReplies = -150;
    static constexpr int PointerInput = -100;
    static constexpr int UiEvents = -90;
    static constexpr int CanvasLayout = -1000;
    static constexpr int Drawing = 1000;

    /// Installs every facility's system that is not installed yet. The window's own systems join when it
    /// opens (RenderSystem::Open).
    static void Install();
};

}  // namespace platform
