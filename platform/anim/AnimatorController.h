#pragma once
// An animator state machine: layers of states (a clip, a speed, looping or not), transitions from one
// state or from any state that fire on a trigger and/or once the state has played to an exit time, and
// a default state per layer. Immutable once built and shared by every Animator that uses it.
#include "platform/io/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnimationClip;

class AnimatorController {
public:
    struct State {
        std::string Name;
        std::shared_ptr<const AnimationClip> Clip;  // null: an empty state that lasts one second
        float Speed = 1;
        bool Loop = false;
        /// Seconds of one pass through the state.
        float Length() const;
    };

    struct Transition {
        int From = -1;  // state index, -1 for any state
        int To = 0;
        int Trigger = -1;               // trigger index, -1 for none
        std::optional<float> ExitTime;  // normalised time the state must have reached
        float Duration = 0;             // cross-fade seconds
    };

    struct Layer {
        std::string Name;
        std::vector<State> States;
        std::vector<Transition> Transitions;  // any-state transitions first, then in authored order
        int DefaultState = 0;
    };

    /// Builds a controller from its resource form; logs what is wrong and returns null when unusable.
    static std::shared_ptr<const AnimatorController> FromJson(const Json& json, std::string name);

    const std::string& Name() const { return name_; }
    const std::vector<Layer>& Layers() const { return layers_; }
    /// The triggers the transitions use; -1 for a name the machine does not know.
    int TriggerIndex(std::string_view trigger) const;
    int TriggerCount() const { return static_cast<int>(triggers_.size()); }
    /// -1 when the layer has no such state.
    int StateIndex(int layer, std::string_view state) const;

private:
    std::string name_;
    std::vector<Layer> layers_;
    std::vector<std::string> triggers_;
};

}  // namespace platform
