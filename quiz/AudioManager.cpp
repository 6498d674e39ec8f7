/*
 * Plays the right and wrong answer clips through one audio source that awake() adds to this
 * component's own object. Both public play methods go through playFromStart, so they do nothing
 * until awake() has set that source.
 */
#include "quiz/AudioManager.h"

namespace tumbletop {

engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::awake() {
    AudioManager* live = Instance.get();
    // A second player destroys its own object and leaves Instance alone. An instance that is
    // already being destroyed does not count, so a newly loaded scene's player can take over from
    // a dying one.
    if (live && live != this && !live->isDestroying() && !live->object().isDestroying()) {
        engine().destroy(object());
        return;
    }
    Instance = this;
    engine::AudioSource& source = object().addComponent<engine::AudioSource>();
    source.loop = false;
    soundEffectSource = source;
}

void AudioManager::PlayRightAnswer() {
    playFromStart(rightAnswerClip);
}

void AudioManager::PlayWrongAnswer() {
    playFromStart(wrongAnswerClip);
}

void AudioManager::playFromStart(const engine::AudioClip& clip) {
    engine::AudioSource* source = soundEffectSource.get();
    if (!source) return;
    source->clip = clip;
    source->play();  // cuts whatever this source was playing
}

void AudioManager::describe(engine::TypeBuilder<AudioManager>& t) {
    t.op("PlayRightAnswer", &AudioManager::PlayRightAnswer);
    t.op("PlayWrongAnswer", &AudioManager::PlayWrongAnswer);
    t.property("rightAnswerClip", [](const AudioManager& a) { return a.rightAnswerClip.name; });
    t.property("wrongAnswerClip", [](const AudioManager& a) { return a.wrongAnswerClip.name; });
}

void AudioManager::resetClassState() {
    Instance = {};
}

}  // namespace tumbletop
