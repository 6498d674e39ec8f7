/*
 * Gives an object a sound source that passes its requests, stamped with real time, to the engine's
 * audio system. Whether the clip still sounds is reckoned from the start time and the clip's
 * length, not asked of the output, so it works with no sound device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace engine {

void AudioSource::awake() {
    if (playOnAwake && clip.valid()) play();
}

void AudioSource::onDisable() {
    if (playing_) stop();
}

void AudioSource::play() {
    Engine& e = engine();
    if (!clip.valid()) e.log().warning("AudioSource on '" + object().path() + "' has no clip to play");
    // Sent even without a valid clip, after the warning, so the request still enters the audio
    // history.
    e.audio().play(id(), object().path(), clip, false, loop, volume, e.time().realtimeSinceStartup());
    startedAt_ = e.time().realtimeSinceStartup();
    playing_ = true;
}

void AudioSource::stop() {
    Engine& e = engine();
    e.audio().stop(id(), e.time().realtimeSinceStartup());
    playing_ = false;
}

void AudioSource::playOneShot(const AudioClip& shot, float volumeScale) {
    Engine& e = engine();
    if (!shot.valid()) e.log().warning("One-shot on '" + object().path() + "' has no clip: " + shot.name);
    // Leaves startedAt_ and playing_ alone, so one-shots do not affect isPlaying().
    e.audio().play(id(), object().path(), shot, true, false, volume * volumeScale, e.time().realtimeSinceStartup());
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    // Started at 5 s with a 2 s clip, this holds until 7 s.
    return engine().time().realtimeSinceStartup() < startedAt_ + clip.length;
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.property("clip", [](const AudioSource& a) { return a.clip.name; });
    t.property("playing", [](const AudioSource& a) { return a.isPlaying(); });
    t.field("loop", &AudioSource::loop);
}

}  // namespace engine
