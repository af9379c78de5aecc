#pragma once
// A keyframed clip: local position, rotation, scale and active flag of nodes under the animated node,
// each addressed by child path ("Model/Bip001/Head"; "" is the animated node itself). Transforms are
// interpolated linearly (rotations by slerp, Euler curves per angle so full turns survive), the active
// flag steps. Immutable once built and shared by every player.
#include "platform/io/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class AnimationBinding;
class Node;

class AnimationClip {
public:
    enum class Property { Position, Rotation, Euler, Scale, Active };

    struct Curve {
        std::string Path;
        Property Target = Property::Position;
        std::vector<float> Times;   // ascending
        std::vector<float> Values;  // ValueWidth(Target) floats per key
    };

    /// Builds a clip from its resource form; logs what is wrong and returns null when it cannot be read.
    /// `name` names the clip in logs and in Animation::Play.
    static std::shared_ptr<const AnimationClip> FromJson(const Json& json, std::string name);

    const std::string& Name() const { return name_; }
    /// Seconds; the last key's time unless the clip states its own length.
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<Curve>& Curves() const { return curves_; }

    /// Clip-local time of a player's time: wrapped when looping, else clamped to [0, Length].
    double LocalTime(double time, bool loop) const;

    /// Writes the pose at clip-local `time` onto the nodes under root. A weight below 1 blends from each
    /// node's current value (cross-fades); the active flag follows the clip at any weight above 0.
    /// Paths that do not resolve are skipped.
    void Sample(Node* root, double time, float weight, AnimationBinding& binding) const;

    static int ValueWidth(Property property);

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<Curve> curves_;
};

}  // namespace platform
