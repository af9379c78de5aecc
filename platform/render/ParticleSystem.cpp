/*
 * Emits particles, moves them and removes them at the end of their life. Start may begin playing;
 * Update then advances through Simulate, which moves the live particles, emits new ones, handles
 * the end of Duration and last runs the stop action. Enabling and disabling maintain a registry of
 * handles, from which ActiveSystems picks.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::vector<Handle<ParticleSystem>>& Registry() {
    static std::vector<Handle<ParticleSystem>> systems;
    return systems;
}

constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    Emit(BurstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Node* node = GetNode();
    Vector3 origin = node->Position();
    Quaternion rotation = node->Rotation();
    // Spreading cosTheta evenly between cosMax and 1 gives equal areas of the sphere equal shares;
    // spreading the angle itself would crowd the axis. At 90 degrees cosMax is about 0.
    float cosMax = std::cos(std::clamp(ShapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < MaxParticles; ++i) {
        // A uniform direction in the cone around +y.
        float cosTheta = 1 - unit(random_) * (1 - cosMax);
        float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        float phi = unit(random_) * 2 * Mathf::PI;
        Vector3 direction = rotation * Vector3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        Particle particle;
        particle.Position = origin + direction * (ShapeRadius * unit(random_));
        particle.Velocity = direction * StartSpeed;
        particle.Lifetime = std::max(0.01f, StartLifetime);
        particles_.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    Vector3 gravity(0, -kGravity * GravityModifier, 0);
    // New particles are emitted after this loop, so they first age and move at the next step.
    for (Particle& particle : particles_) {
        particle.Age += seconds;
        particle.Velocity += gravity * seconds;
        particle.Position += particle.Velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    if (playing_) {
        time_ += seconds;
        emitDebt_ += EmissionRate * seconds;
        int count = static_cast<int>(emitDebt_);
        // The fraction waits for the next step: a rate of 10 over 0.25 seconds gives 2.5, so 2
        // particles now and 0.5 carried over. Without it, low rates at short frames would emit
        // nothing.
        emitDebt_ -= static_cast<float>(count);
        Emit(count);
        if (time_ >= Duration) {
            if (Looping) {
                // Subtracting keeps the overshoot: with Duration 1, a time of 1.02 continues from
                // 0.02.
                time_ -= Duration;
                Emit(BurstCount);
            } else {
                playing_ = false;
            }
        }
    }
    if (!IsAlive()) {
        if (StopAction == StopActionKind::Disable) GetNode()->SetActive(false);
        if (StopAction == StopActionKind::Destroy) SceneManager::Destroy(GetNode());
    }
}

void ParticleSystem::ActiveSystems(std::vector<ParticleSystem*>& out) {
    auto& registry = Registry();
    // With dead handles removed first, Get returns an object for each handle in the loop below.
    std::erase_if(registry, [](const Handle<ParticleSystem>& system) { return !system.Get(); });
    out.clear();
    for (const auto& handle : registry)
        if (ParticleSystem* system = handle.Get(); system->IsActiveAndEnabled()) out.push_back(system);
}

void ParticleSystem::Start() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Registry().emplace_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(Registry(), Handle<ParticleSystem>(this));
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

}  // namespace platform
