/*
 * Turns the JSON form of an animator state machine into an immutable controller and answers name
 * lookups on it. FromJson reads a layer's states first, then its default and transitions, because
 * those name states that must already have an index. Triggers are collected from the transitions
 * into one list shared by the layers. After building, names are needed just for the lookups, since
 * transitions refer to states and triggers by position.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace platform {

// A missing clip or one of zero length counts as one second, so the result stays above zero and
// can be divided by.
float AnimatorController::State::Length() const {
    return Clip && Clip->Length() > 0 ? Clip->Length() : 1.0f;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                       std::string name) try {
    if (!json.is_object() || !json.value("Layers", Json()).is_array() || json["Layers"].empty()) {
        Log::Error("Animator controller '{}': expected an object with a non-empty \"Layers\" array", name);
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = name;
    // Gives a trigger name its index, adding it on first sight: "Jump", "Run", "Jump" yield 0, 1,
    // 0. These positions are what TriggerIndex later returns, so the list must not be reordered.
    auto triggerIndex = [&](const std::string& trigger) {
        auto& triggers = controller->triggers_;
        auto found = std::find(triggers.begin(), triggers.end(), trigger);
        if (found != triggers.end()) return static_cast<int>(found - triggers.begin());
        triggers.push_back(trigger);
        return static_cast<int>(triggers.size()) - 1;
    };

    for (const Json& layerJson : json["Layers"]) {
        Layer layer;
        layer.Name = layerJson.value("Name", std::string("Base Layer"));
        for (const Json& stateJson : layerJson.value("States", Json::array())) {
            State state;
            state.Name = stateJson.at("Name").get<std::string>();
            // A state without a Clip key is a deliberate empty state and logs nothing. A clip that
            // cannot be resolved is logged, but its state stays as an empty one, so transitions
            // naming it still work.
            if (stateJson.contains("Clip")) {
                state.Clip = AnimationAssets::ClipReference(stateJson["Clip"], name + "/" + state.Name);
                if (!state.Clip)
                    Log::Error("Animator controller '{}': state '{}' has no usable clip", name, state.Name);
            }
            state.Speed = stateJson.value("Speed", 1.0f);
            // Without its own Loop key the state follows its clip's loop flag; an empty state does
            // not loop.
            state.Loop = stateJson.value("Loop", state.Clip && state.Clip->Loop());
            layer.States.push_back(std::move(state));
        }
        if (layer.States.empty()) {
            Log::Error("Animator controller '{}': layer '{}' has no states", name, layer.Name);
            return nullptr;
        }
        // Looks in the layer being built, so it can be used once the states are in. With duplicate
        // names the first state wins.
        auto stateIndex = [&](const std::string& stateName) {
            for (std::size_t i = 0; i < layer.States.size(); ++i)
                if (layer.States[i].Name == stateName) return static_cast<int>(i);
            return -1;
        };
        if (layerJson.contains("Default")) {
            layer.DefaultState = stateIndex(layerJson["Default"].get<std::string>());
            if (layer.DefaultState < 0) {
                Log::Error("Animator controller '{}': unknown default state '{}'", name,
                           layerJson["Default"].dump());
                layer.DefaultState = 0;
            }
        }

        // Holds back the transitions with a fixed source state so that the any-state ones end up
        // in front. Authored as A to B, any to C, B to C, the layer's list becomes any to C, A to
        // B, B to C.
        std::vector<Transition> fromStates;
        for (const Json& transitionJson : layerJson.value("Transitions", Json::array())) {
            Transition transition;
            bool anyState = transitionJson.value("AnyState", false);
            // -1 means any state here but also an unknown From name, which is why the check below
            // tests anyState as well as the index.
            transition.From = anyState ? -1 : stateIndex(transitionJson.value("From", std::string()));
            transition.To = stateIndex(transitionJson.value("To", std::string()));
            if (transitionJson.contains("Trigger"))
                transition.Trigger = triggerIndex(transitionJson["Trigger"].get<std::string>());
            if (transitionJson.contains("ExitTime"))
                transition.ExitTime = transitionJson["ExitTime"].get<float>();
            transition.Duration = std::max(0.0f, transitionJson.value("Duration", 0.0f));
            // An any-state transition without a trigger would fire every frame.
            bool usable = transition.To >= 0 && (anyState || transition.From >= 0) &&
                          (transition.Trigger >= 0 || (!anyState && transition.ExitTime));
            if (!usable) {
                Log::Error("Animator controller '{}': skipped transition {}", name, transitionJson.dump());
                continue;
            }
            (anyState ? layer.Transitions : fromStates).push_back(transition);
        }
        layer.Transitions.insert(layer.Transitions.end(), fromStates.begin(), fromStates.end());
        controller->layers_.push_back(std::move(layer));
    }
    return controller;
} catch (const Json::exception& error) {
    // Reached when a state has no Name or a value has the wrong JSON type. The whole controller is
    // given up then, whereas a transition that merely names an unknown state is skipped.
    Log::Error("Animator controller '{}': {}", name, error.what());
    return nullptr;
}

int AnimatorController::TriggerIndex(std::string_view trigger) const {
    auto found = std::find(triggers_.begin(), triggers_.end(), trigger);
    return found == triggers_.end() ? -1 : static_cast<int>(found - triggers_.begin());
}

// Accepts an out-of-range layer, negative ones included, and answers -1 as for an unknown state.
int AnimatorController::StateIndex(int layer, std::string_view state) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].States;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == state) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
