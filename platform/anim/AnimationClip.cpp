/*
 * Turns a JSON document into a clip and writes the clip's pose onto nodes. FromJson parses each
 * curve into flat time and value arrays, with keys sorted by time and rotation quaternions
 * normalised; Sample relies on that layout to find the two keys around a time and blend between
 * them. Sample expects clip-local time, which LocalTime yields by wrapping or clamping. A
 * malformed curve is dropped with a log, while a JSON exception or a missing Curves array loses
 * the whole clip.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/AnimationBinding.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace platform {
namespace {

std::optional<AnimationClip::Property> ParseProperty(const std::string& text) {
    using P = AnimationClip::Property;
    if (text == "Position") return P::Position;
    if (text == "Rotation") return P::Rotation;
    if (text == "Euler") return P::Euler;
    if (text == "Scale") return P::Scale;
    if (text == "Active") return P::Active;
    return std::nullopt;
}

// Keys are [time, values...]; the active flag may be written as true/false.
bool ParseKeys(const Json& keys, int width, AnimationClip::Curve& curve) {
    if (!keys.is_array() || keys.empty()) return false;
    std::vector<std::pair<float, std::vector<float>>> parsed;
    for (const Json& key : keys) {
        // A key holds its time plus width values, so a Position key has 4 entries and a Rotation
        // key 5. One bad key rejects the whole curve.
        if (!key.is_array() || key.size() != static_cast<std::size_t>(width) + 1 || !key[0].is_number())
            return false;
        std::vector<float> values;
        for (std::size_t i = 1; i < key.size(); ++i) {
            if (key[i].is_boolean())
                values.push_back(key[i].get<bool>() ? 1.0f : 0.0f);
            else if (key[i].is_number())
                values.push_back(key[i].get<float>());
            else
                return false;
        }
        parsed.emplace_back(key[0].get<float>(), std::move(values));
    }
    // The sort is stable, so keys with equal times keep their file order and the later one takes
    // over from that time on, which makes a jump.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [time, values] : parsed) {
        curve.Times.push_back(time);
        curve.Values.insert(curve.Values.end(), values.begin(), values.end());
    }
    return true;
}

Vector3 Vector3At(const float* v) {
    return {v[0], v[1], v[2]};
}
// Rotation keys are normalised once at load.
Quaternion QuaternionAt(const float* v) {
    return Quaternion{v[0], v[1], v[2], v[3]};
}

void NormaliseRotationKeys(AnimationClip::Curve& curve) {
    for (std::size_t i = 0; i + 4 <= curve.Values.size(); i += 4) {
        float* v = &curve.Values[i];
        Quaternion unit = Quaternion{v[0], v[1], v[2], v[3]}.Normalized();
        v[0] = unit.x;
        v[1] = unit.y;
        v[2] = unit.z;
        v[3] = unit.w;
    }
}

}  // namespace

// Sample steps through Values by this width, so it must match the number of values ParseKeys
// stored per key.
int AnimationClip::ValueWidth(Property property) {
    switch (property) {
        case Property::Rotation:
            return 4;
        case Property::Active:
            return 1;
        default:
            return 3;
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const Json& json, std::string name) try {
    if (!json.is_object() || !json.contains("Curves") || !json["Curves"].is_array()) {
        Log::Error("Animation clip '{}': expected an object with a \"Curves\" array", name);
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    // The fallback is the last path segment: Anim/Couple/Walk gives Walk, and a name with no slash
    // is kept whole because npos + 1 is 0.
    clip->name_ = json.value("Name", name.substr(name.rfind('/') + 1));
    clip->loop_ = json.value("Loop", false);
    float lastKey = 0;
    for (const Json& entry : json["Curves"]) {
        Curve curve;
        std::optional<Property> property;
        if (entry.is_object() && entry.value("Path", Json()).is_string())
            property = ParseProperty(entry.value("Property", std::string()));
        // The property is settled first because its width decides how many values each key must
        // have.
        if (!property || !ParseKeys(entry.value("Keys", Json()), ValueWidth(*property), curve)) {
            Log::Error("Animation clip '{}': skipped a malformed curve {}", name, entry.dump());
            continue;
        }
        curve.Path = entry["Path"].get<std::string>();
        curve.Target = *property;
        if (curve.Target == Property::Rotation) NormaliseRotationKeys(curve);
        // back() is valid because ParseKeys refuses an empty key list.
        lastKey = std::max(lastKey, curve.Times.back());
        clip->curves_.push_back(std::move(curve));
    }
    const Json& length = json.value("Length", Json());
    // A negative stated length becomes 0, for which LocalTime returns 0 at any time.
    clip->length_ = length.is_number() ? std::max(0.0f, length.get<float>()) : lastKey;
    return clip;
} catch (const Json::exception& error) {
    Log::Error("Animation clip '{}': {}", name, error.what());
    return nullptr;
}

double AnimationClip::LocalTime(double time, bool loop) const {
    if (length_ <= 0) return 0;
    if (loop) {
        // With length 2, time 5 wraps to 1. Time -0.5 ends up as 1.5, because fmod keeps the sign
        // of its first argument.
        double wrapped = std::fmod(time, static_cast<double>(length_));
        return wrapped < 0 ? wrapped + length_ : wrapped;
    }
    return std::clamp(time, 0.0, static_cast<double>(length_));
}

void AnimationClip::Sample(Node* root, double time, float weight, AnimationBinding& binding) const {
    if (!root || weight <= 0) return;
    weight = std::min(weight, 1.0f);
    Handle<Node> alive(root);  // activating a node runs hooks, which may destroy the tree
    for (std::size_t c = 0; c < curves_.size(); ++c) {
        const Curve& curve = curves_[c];
        Node* target = binding.Target(root, *this, c);
        if (!target) continue;

        const int width = ValueWidth(curve.Target);
        // Keys a and b around time, and how far between them.
        auto next = std::upper_bound(curve.Times.begin(), curve.Times.end(), static_cast<float>(time));
        // For keys at 0, 1 and 3 and time 2, next is the key at 3, so b is 2, a is 1 and t is (2 -
        // 1) / 2 = 0.5. Before the first key, or from the last one on, a and b coincide, span is 0
        // and that key's pose is held.
        std::size_t b = std::min<std::size_t>(next - curve.Times.begin(), curve.Times.size() - 1);
        std::size_t a = next == curve.Times.begin() ? 0 : (next - curve.Times.begin()) - 1;
        float span = curve.Times[b] - curve.Times[a];
        float t =
            span > 0 ? std::clamp((static_cast<float>(time) - curve.Times[a]) / span, 0.0f, 1.0f) : 0.0f;
        const float* va = &curve.Values[a * width];
        const float* vb = &curve.Values[b * width];

        switch (curve.Target) {
            case Property::Position: {
                Vector3 value = Vector3::Lerp(Vector3At(va), Vector3At(vb), t);
                // Below full weight the blend starts from what the node holds now, so in a
                // cross-fade the outgoing clip has to be sampled before the incoming one.
                target->SetLocalPosition(weight < 1 ? Vector3::Lerp(target->LocalPosition(), value, weight)
                                                    : value);
                break;
            }
            case Property::Scale: {
                Vector3 value = Vector3::Lerp(Vector3At(va), Vector3At(vb), t);
                target->SetLocalScale(weight < 1 ? Vector3::Lerp(target->LocalScale(), value, weight)
                                                 : value);
                break;
            }
            case Property::Rotation:
            case Property::Euler: {
                // Euler angles are interpolated before conversion: 0 to 360 degrees passes 180 at
                // t 0.5, where a slerp between the two equal orientations would not turn at all.
                Quaternion value = curve.Target == Property::Rotation
                                       ? Quaternion::Slerp(QuaternionAt(va), QuaternionAt(vb), t)
                                       : Quaternion::Euler(Vector3::Lerp(Vector3At(va), Vector3At(vb), t));
                target->SetLocalRotation(
                    weight < 1 ? Quaternion::Slerp(target->LocalRotation(), value, weight) : value);
                break;
            }
            case Property::Active:
                // Only key a counts, so with false at 0 and true at 2 seconds the node stays off
                // until time 2.
                target->SetActive(va[0] >= 0.5f);
                if (!alive) return;
                break;
        }
    }
}

}  // namespace platform
