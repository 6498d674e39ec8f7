#pragma once
// Plays clips on its object: play (cuts what this source was playing),
// one-shots (overlap freely), stop and loop.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void play();
    void stop();
    void playOneShot(const AudioClip& clip, float volumeScale = 1);
    // True while the clip started by play() is still sounding.
    bool isPlaying() const;

    static void describe(TypeBuilder<AudioSource>& t);

protected:
    void awake() override;
    void onDisable() override;

private:
    std::uint64_t id() const { return (static_cast<std::uint64_t>(handleSlot()) << 32) | handleGeneration(); }
    double startedAt_ = -1;
    bool playing_ = false;
};

}  // namespace engine
