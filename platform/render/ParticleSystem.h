#pragma once
// Short effects: a burst at start and/or a steady emission for Duration seconds (again and again when
// looping). Particles leave the emitter's position in a cone around its +y, then fly in world space with
// gravity; their size and colour go from the start to the end value over their life. They are drawn as
// camera-facing soft discs after the opaque scene. When a finished system has no particles left its stop
// action runs: nothing, deactivate the node, or destroy it. Game time drives it (paused at time scale 0).
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <random>
#include <vector>

namespace platform {

struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float Age = 0;
    float Lifetime = 1;
};

class ParticleSystem : public Component {
public:
    enum class StopActionKind { None, Disable, Destroy };

    float Duration = 1;
    bool Looping = false;
    bool PlayOnAwake = true;
    float StartLifetime = 1;
    float StartSpeed = 3;
    float StartSize = 0.3f;
    float EndSize = 0.3f;
    Color StartColor = Color::White();
    Color EndColor{1, 1, 1, 0};
    /// Multiples of the world's gravity (9.81 downwards).
    float GravityModifier = 0;
    /// Particles per second while playing.
    float EmissionRate = 0;
    /// Particles emitted at once when playing starts (and at each loop).
    int BurstCount = 10;
    int MaxParticles = 200;
    /// Half-angle of the emission cone in degrees (90: a hemisphere, 180: all directions).
    float ShapeAngle = 30;
    /// Radius of the sphere the particles start in.
    float ShapeRadius = 0;
    /// Added light (glows) instead of alpha blending.
    bool Additive = false;
    StopActionKind StopAction = StopActionKind::None;

    void Play();
    /// Stops emitting; live particles fade out as usual.
    void Stop();
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_; }
    /// Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Advances by seconds (Update does this with the frame's delta time).
    void Simulate(float seconds);

    /// Enabled systems on active nodes.
    static void ActiveSystems(std::vector<ParticleSystem*>& out);

    /// Plays on awake at the first frame, so fields set right after creation apply to the first burst.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    // Effects must not draw from the game's random sequence: seeded bots replay the same game with or
    // without particles.
    std::minstd_rand random_{12345};
};

}  // namespace platform
