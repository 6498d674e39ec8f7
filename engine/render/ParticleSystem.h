#pragma once
// A small particle emitter: bursts (emit) and continuous emission (play,
// stop, looping). Particles fly from the object's position, fall under
// gravity and fade out; the renderer draws them as soft dots or sprites.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    Color color = colors::white;
    float size = 10;
    float age = 0;
    float lifetime = 1;
    float spin = 0;
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    Color startColor = colors::white;
    bool randomColors = true;  // confetti: each particle picks a cheerful colour
    float startSize = 14;
    float startSpeed = 380;
    float startLifetime = 1.6f;
    float emissionRate = 60;     // per second while playing
    float gravity = -500;        // units per second squared (y)
    float spreadDegrees = 70;    // half-angle of the cone around its direction
    float directionDegrees = 0;  // the cone's axis, clockwise from up (90 sprays to the right)
    bool looping = false;
    float duration = 1;  // a non-looping play emits for this long
    Sprite sprite;       // empty: a round dot
    int maxParticles = 600;

    void play();
    void stop();  // stops emitting; living particles fade out
    void emit(int count);
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    static void describe(TypeBuilder<ParticleSystem>& t);

protected:
    void awake() override;
    void update() override;
    bool animating() const override { return playing_ || !particles_.empty(); }

private:
    void spawn();
    // Its own generator, seeded from the engine when it wakes: confetti must
    // not shift the game's shared random draws.
    Random rng_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0;
    float carry_ = 0;
};

}  // namespace engine
