#pragma once
// The quiz duels' sound player: one per quiz scene, reached through
// AudioManager::Instance. Both answer sounds play on one source of its own,
// so a new answer sound cuts off the one still playing.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace tumbletop {

class AudioManager : public engine::ComponentOf<AudioManager> {
public:
    // The live instance; empty once its object is gone (it is not kept across scene loads).
    static engine::Ref<AudioManager> Instance;

    engine::AudioClip rightAnswerClip;
    engine::AudioClip wrongAnswerClip;
    engine::Ref<engine::AudioSource> soundEffectSource;

    void PlayRightAnswer();
    void PlayWrongAnswer();

    static void describe(engine::TypeBuilder<AudioManager>& t);
    // A new process: no instance.
    static void resetClassState();

protected:
    void awake() override;

private:
    void playFromStart(const engine::AudioClip& clip);
};

}  // namespace tumbletop
