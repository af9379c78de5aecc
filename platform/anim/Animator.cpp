/*
 * Runs a state machine per layer and writes the resulting poses. Play, CrossFade and
 * TakeTransition all go through Enter, which only records the new state and fade; Write produces
 * the pose. Tick takes the layers in order and for each one advances its times, looks for a
 * transition and writes, so a later layer overwrites an earlier one on nodes they share. Triggers
 * are one set shared by all layers and stay set until a transition uses them or they are reset.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {

Animator::Animator() : AnimationBehaviour(Group::Animator) {}

void Animator::SetController(std::string_view path) {
    SetController(AnimationAssets::Controller(path));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

void Animator::Reset() {
    // Clearing before the resize matters: resize alone would keep the times and fades of layers
    // that already exist.
    layers_.clear();
    triggers_.assign(controller_ ? controller_->TriggerCount() : 0, false);
    if (!controller_) return;
    layers_.resize(controller_->Layers().size());
    for (std::size_t i = 0; i < layers_.size(); ++i)
        layers_[i].State = controller_->Layers()[i].DefaultState;
}

// Forgets states, fades and triggers, so the next enable starts from the default states.
void Animator::OnDisable() {
    if (controller_) Reset();
}

void Animator::SetTrigger(std::string_view trigger) {
    int index = controller_ ? controller_->TriggerIndex(trigger) : -1;
    if (index >= 0) triggers_[index] = true;
}

void Animator::ResetTrigger(std::string_view trigger) {
    int index = controller_ ? controller_->TriggerIndex(trigger) : -1;
    if (index >= 0) triggers_[index] = false;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    int index = controller_ ? controller_->TriggerIndex(trigger) : -1;
    return index >= 0 && triggers_[index];
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int index = controller_ ? controller_->StateIndex(layer, state) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{}': no state '{}' on layer {}", GetNode() ? GetNode()->Path() : "", state,
                     layer);
        return;
    }
    const auto& target = controller_->Layers()[layer].States[index];
    // A normalizedTime of 0.5 in a 2 second state starts at 1 second; negative values start at 0.
    Enter(layer, index, std::max(0.0f, normalizedTime) * target.Length(), 0, true);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    int index = controller_ ? controller_->StateIndex(layer, state) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{}': no state '{}' on layer {}", GetNode() ? GetNode()->Path() : "", state,
                     layer);
        return;
    }
    Enter(layer, index, 0, seconds, true);
}

void Animator::Enter(int layer, int state, double time, float fadeSeconds, bool justEntered) {
    LayerPlayback& playback = layers_[layer];
    // A fade of 0 seconds or less is a cut, which also ends a fade in progress.
    if (fadeSeconds > 0) {
        // Entering during a fade drops the older outgoing state; the new fade starts from the
        // current state alone.
        playback.FadeFrom = playback.State;
        playback.FadeFromTime = playback.Time;
        playback.FadeDuration = fadeSeconds;
        playback.FadeElapsed = 0;
        // The outgoing state takes its resolved nodes along. The incoming one gets the other
        // binding, which resolves afresh when it sees a different clip.
        std::swap(playback.Binding, playback.FadeBinding);
    } else {
        playback.FadeFrom = -1;
    }
    playback.State = state;
    playback.Time = time;
    playback.JustEntered = justEntered;
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return "";
    return controller_->Layers()[layer].States[layers_[layer].State].Name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const auto& state = controller_->Layers()[layer].States[layers_[layer].State];
    float length = state.Length();
    // Time is not wrapped, so a looping 2 second state at 3 seconds reports 1.5.
    return {state.Name, static_cast<float>(layers_[layer].Time / length), length, state.Loop};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].FadeFrom >= 0;
}

void Animator::Tick(float deltaSeconds) {
    if (!controller_) return;
    const float delta = deltaSeconds * speed_;
    const auto& layers = controller_->Layers();
    Handle<Animator> self(this);  // writing active flags runs hooks, which may destroy this animator
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerPlayback& playback = layers_[i];
        // A state entered by Play or CrossFade shows its start time for one tick, and its fade
        // clock waits too. TakeTransition passes false because it enters after this step, so the
        // start is already written in the same tick.
        if (playback.JustEntered) {
            playback.JustEntered = false;
        } else {
            playback.Time += delta * layers[i].States[playback.State].Speed;
            if (playback.FadeFrom >= 0) {
                playback.FadeFromTime += delta * layers[i].States[playback.FadeFrom].Speed;
                playback.FadeElapsed += delta;
            }
        }
        TakeTransition(static_cast<int>(i));
        Write(static_cast<int>(i));
        if (!self) return;
    }
}

// At most one transition per layer and frame, so chains of exit-time states cannot spin.
void Animator::TakeTransition(int layer) {
    const auto& definition = controller_->Layers()[layer];
    LayerPlayback& playback = layers_[layer];
    const double normalized = playback.Time / definition.States[playback.State].Length();
    // The first match in definition order wins; a negative From matches whatever state is current.
    for (const auto& transition : definition.Transitions) {
        if (transition.From >= 0 && transition.From != playback.State) continue;
        if (transition.Trigger >= 0 && !triggers_[transition.Trigger]) continue;
        if (transition.ExitTime && normalized < *transition.ExitTime - 1e-5) continue;
        // The trigger is spent only once every condition holds, and later layers no longer see it
        // in this tick.
        if (transition.Trigger >= 0) triggers_[transition.Trigger] = false;
        Enter(layer, transition.To, 0, transition.Duration, false);
        return;
    }
}

void Animator::Write(int layer) {
    Node* node = GetNode();
    const auto& states = controller_->Layers()[layer].States;
    LayerPlayback& playback = layers_[layer];
    float weight = 1;
    if (playback.FadeFrom >= 0) {
        // With 0.1 of 0.4 seconds elapsed the weight is 0.25. Right after a timed transition it is
        // 0, and Sample then writes nothing for the incoming state.
        weight = playback.FadeElapsed / playback.FadeDuration;
        if (weight >= 1 - 1e-4f) {  // summed frame deltas fall a hair short
            playback.FadeFrom = -1;
            weight = 1;
        } else if (const auto& from = states[playback.FadeFrom]; from.Clip) {
            // The outgoing pose goes first at full weight, since the incoming state blends from
            // the values it leaves on the nodes.
            from.Clip->Sample(node, from.Clip->LocalTime(playback.FadeFromTime, from.Loop), 1,
                              playback.FadeBinding);
        }
    }
    const auto& state = states[playback.State];
    if (state.Clip)
        state.Clip->Sample(node, state.Clip->LocalTime(playback.Time, state.Loop), weight, playback.Binding);
}

}  // namespace platform
