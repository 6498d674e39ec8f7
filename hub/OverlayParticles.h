#pragma once
// The celebration particles of the result overlay: a player that holds the
// emitter, a displayer whose transform places the effect, and the
// class-level helper that finds both in the loaded scenes.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace tumbletop {

class ParticlesPlayer : public engine::ComponentOf<ParticlesPlayer> {
public:
    engine::Ref<engine::ParticleSystem> particles;

    void ShowParticles(int count);
    void StartContinuousEmission();  // looping on, then play
    void StopEmission();             // looping off, then stop

    static void describe(engine::TypeBuilder<ParticlesPlayer>& t);
};

class ParticlesDisplayer : public engine::ComponentOf<ParticlesDisplayer> {
public:
    engine::Ref<engine::SceneObject> imageTransform;  // the interface element that places the effect

    void MoveToPosition(glm::vec3 position);
    void ResetPosition() {}

    static void describe(engine::TypeBuilder<ParticlesDisplayer>& t);
};

class OverlayParticles {
public:
    static engine::Ref<ParticlesPlayer> player;
    static engine::Ref<ParticlesDisplayer> displayer;

    // Finds the first active player and displayer when the held ones are
    // unset or gone. True when both are there.
    static bool IntializeCheck();
    static void ShowParticles(int count);
    static void ShowParticles(int count, glm::vec3 position);
    static void ShowContinuousParticles();
    static void ShowContinuousParticles(glm::vec3 position);
    static void StopContinuousParticles();

    static void resetClassState();
};

}  // namespace tumbletop
