/*
 * Plays particle effects for callers that hold no reference to the scene objects. The class-level
 * OverlayParticles functions look up a player and a displayer, keep them for later calls, and pass
 * the request on. Without both objects a call does nothing.
 */
#include "hub/OverlayParticles.h"

#include "engine/core/Engine.h"

namespace tumbletop {

engine::Ref<ParticlesPlayer> OverlayParticles::player;
engine::Ref<ParticlesDisplayer> OverlayParticles::displayer;

void ParticlesPlayer::ShowParticles(int count) {
    if (particles) particles->emit(count);
}

void ParticlesPlayer::StartContinuousEmission() {
    if (!particles) return;
    particles->looping = true;
    particles->play();
}

void ParticlesPlayer::StopEmission() {
    if (!particles) return;
    particles->looping = false;
    particles->stop();
}

void ParticlesPlayer::describe(engine::TypeBuilder<ParticlesPlayer>& t) {
    t.field("particles", &ParticlesPlayer::particles);
    t.op("ShowParticles", &ParticlesPlayer::ShowParticles);
    t.op("StartContinuousEmission", &ParticlesPlayer::StartContinuousEmission);
    t.op("StopEmission", &ParticlesPlayer::StopEmission);
}

void ParticlesDisplayer::MoveToPosition(glm::vec3 position) {
    if (imageTransform) imageTransform->transform().setPosition(position);
}

void ParticlesDisplayer::describe(engine::TypeBuilder<ParticlesDisplayer>& t) {
    t.field("imageTransform", &ParticlesDisplayer::imageTransform);
}

// The references are class-level, so they are dropped here; the next call then searches again.
void OverlayParticles::resetClassState() {
    player.reset();
    displayer.reset();
}

// Each reference is searched for only while it is empty. If just one object is found it stays
// held, the result is false, and the next call looks only for the other.
bool OverlayParticles::IntializeCheck() {
    if (!engine::Engine::hasCurrent()) return false;
    engine::Engine& engine = engine::Engine::current();
    if (!player) player = engine.findObjectOfType<ParticlesPlayer>();
    if (!displayer) displayer = engine.findObjectOfType<ParticlesDisplayer>();
    return player && displayer;
}

void OverlayParticles::ShowParticles(int count) {
    if (IntializeCheck()) player->ShowParticles(count);
}

void OverlayParticles::ShowParticles(int count, glm::vec3 position) {
    if (!IntializeCheck()) return;
    // The displayer moves before the player emits, so the burst appears at the new position and
    // not at the previous one.
    displayer->MoveToPosition(position);
    player->ShowParticles(count);
}

void OverlayParticles::ShowContinuousParticles() {
    if (IntializeCheck()) player->StartContinuousEmission();
}

void OverlayParticles::ShowContinuousParticles(glm::vec3 position) {
    if (!IntializeCheck()) return;
    displayer->MoveToPosition(position);
    player->StartContinuousEmission();
}

void OverlayParticles::StopContinuousParticles() {
    if (IntializeCheck()) player->StopEmission();
}

}  // namespace tumbletop
