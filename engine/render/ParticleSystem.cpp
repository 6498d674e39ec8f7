/*
 * Runs an emitter frame by frame: update() turns elapsed time into spawns, then moves, fades and
 * removes particles. Bursts from emit() go through the same spawn(), so both obey the particle
 * limit. Living particles keep moving after emission stops.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {
constexpr Color kConfetti[] = {rgba8(255, 89, 94),  rgba8(255, 202, 58), rgba8(138, 201, 38),
                               rgba8(25, 130, 196), rgba8(106, 76, 147), rgba8(255, 146, 76)};
}

void ParticleSystem::awake() {
    rng_ = engine().makeRandom();
}

void ParticleSystem::play() {
    playing_ = true;
    playTime_ = 0;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
    // At the limit the request is dropped, not queued.
    if (particleCount() >= maxParticles) return;
    Random& rng = rng_;
    float angle = glm::radians(directionDegrees + rng.range(-spreadDegrees, spreadDegrees));
    float speed = startSpeed * rng.range(0.6f, 1.0f);
    Particle p;
    p.position = transform().position();
    // Sine for x and cosine for y make 0 degrees point up and 90 to the right.
    p.velocity = glm::vec3(std::sin(angle) * speed, std::cos(angle) * speed, 0);
    // The bound must follow the number of colours in kConfetti.
    p.color = randomColors ? kConfetti[rng.range(0, 6)] : startColor;
    p.size = startSize * rng.range(0.7f, 1.3f);
    p.lifetime = startLifetime * rng.range(0.8f, 1.2f);
    p.spin = rng.range(-360.0f, 360.0f);
    particles_.push_back(p);
}

void ParticleSystem::update() {
    float dt = engine().time().deltaTime();
    if (playing_) {
        playTime_ += dt;
        carry_ += emissionRate * dt;
        // Fractions carry over between frames: 60 per second over 0.025 s gives 1.5, so one
        // particle now and 0.5 kept.
        while (carry_ >= 1) {
            spawn();
            carry_ -= 1;
        }
        if (!looping && playTime_ >= duration) playing_ = false;
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        // Fades linearly with age: 0.4 s into a 1.6 s life leaves 0.75.
        p.color.a = glm::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.property("playing", [](const ParticleSystem& p) { return p.isPlaying(); });
    t.field("looping", &ParticleSystem::looping);
    t.field("startColor", &ParticleSystem::startColor);
    t.property("particles", [](const ParticleSystem& p) { return p.particleCount(); });
}

}  // namespace engine
