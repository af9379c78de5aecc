#pragma once
// Plays an AnimatorController on its node: each layer sits in one state, advances it by the frame's time
// (times the animator's and the state's speed) and writes the state's clip onto the nodes below. Triggers
// stay set until a transition uses them or they are reset; a trigger the controller does not know is
// ignored. Disabling the animator (or its node) sends it back to the default states with no triggers set.
#include "platform/anim/AnimationBehaviour.h"
#include "platform/anim/AnimationBinding.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnimatorController;

struct AnimatorStateInfo {
    std::string Name;
    float NormalizedTime = 0;  // passes through the state; keeps growing past 1 while it loops
    float Length = 0;          // seconds of one pass
    bool Loop = false;
    bool IsName(std::string_view name) const { return Name == name; }
};

class Animator : public AnimationBehaviour {
public:
    Animator();

    /// By resource path; an unknown path logs an error and leaves the animator without a controller.
    void SetController(std::string_view path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    /// Jumps to a state at once (its clip is written on this frame's animation pass). An unknown state
    /// logs a warning and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// Like Play, blending from the current pose over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = 0);

    /// "" without a controller or for a layer that does not exist.
    std::string GetCurrentStateName(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    /// Multiplies the time of every layer (0 freezes the pose).
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

protected:
    void Tick(float deltaSeconds) override;
    void OnDisable() override;

private:
    struct LayerPlayback {
        int State = 0;
        double Time = 0;
        bool JustEntered = true;  // the first pass writes the entry pose before time moves
        int FadeFrom = -1;        // the state faded out, -1 when not blending
        double FadeFromTime = 0;
        float FadeDuration = 0;
        float FadeElapsed = 0;
        AnimationBinding Binding;
        AnimationBinding FadeBinding;
    };

    void Reset();
    void Enter(int layer, int state, double time, float fadeSeconds, bool justEntered);
    void TakeTransition(int layer);
    void Write(int layer);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerPlayback> layers_;
    std::vector<bool> triggers_;
    float speed_ = 1;
};

}  // namespace platform
