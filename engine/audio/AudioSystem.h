#pragma once
// Every sound the game plays passes here: it is recorded (clip, object,
// one-shot or not, time) so tests and dumps can see it, and handed to the
// backend's output when there is one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct SoundEvent {
    std::string clip;
    std::string objectPath;
    bool oneShot = false;
    double time = 0;    // real time when it started
    float length = 0;   // the clip's length in seconds
    double cutAt = -1;  // real time when a later play or stop on the same source cut it short
    std::uint64_t source = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(std::uint64_t source, const AudioClip& clip, bool oneShot, bool loop, float volume) = 0;
    virtual void stop(std::uint64_t source) = 0;
};

class AudioSystem {
public:
    void setOutput(AudioOutput* output) { output_ = output; }
    void play(std::uint64_t source, const std::string& objectPath, const AudioClip& clip, bool oneShot, bool loop,
              float volume, double now);
    void stop(std::uint64_t source, double now);

    const std::vector<SoundEvent>& history() const { return history_; }
    // Events since the previous call, for dumps.
    std::vector<SoundEvent> takeNew();

private:
    AudioOutput* output_ = nullptr;
    std::vector<SoundEvent> history_;
    std::size_t reported_ = 0;
};

}  // namespace engine
