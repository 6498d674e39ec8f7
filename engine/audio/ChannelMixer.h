#pragma once
// Sounds mixed on channels, with no device: the desktop's sound output feeds
// it from the audio thread, tests feed it directly. Every sound is already in
// the output's form (interleaved stereo 16-bit frames at the output's rate).
// Each source's play() sounds on a channel of its own that its next play() or
// stop() cuts; one-shots take any free channel and are never cut by a source.
// When every channel is busy, more are made rather than a sound dropped.
// Not thread-safe: the caller serialises mix() against the other calls.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {

// A sound as interleaved stereo frames (left, right) of signed 16-bit samples:
// half the memory of float, and what sound cards take.
using StereoFrames = std::vector<std::int16_t>;

class ChannelMixer {
public:
    static constexpr int kFirstChannels = 32;
    static constexpr int kMaxChannels = 128;
    // Each voice sounds at -2.5 dB: a note made to peak at -2 dBFS alone stays
    // loud (-4.4 dBFS), and two at once leave the limiter less to take off.
    static constexpr float kVoiceGain = 0.75f;

    // Starts a sound at `volume` (clamped to [0, 1]). A source's play() first
    // cuts that source's previous clip; a one-shot leaves it sounding. False
    // when it cannot sound: an empty sound, or every one of kMaxChannels busy.
    bool play(std::uint64_t source, std::shared_ptr<const StereoFrames> sound, bool oneShot, bool loop, float volume);
    // Cuts the clip of this source's last play(), if it still sounds; never a one-shot.
    void stop(std::uint64_t source);
    void stopAll();

    // Adds every sounding channel into `out` (frames * 2 samples, overwritten)
    // at kVoiceGain, holds the sum under full scale with the limiter, and
    // moves the channels on.
    void mix(std::int16_t* out, int frames);

    int channelsPlaying() const;
    int channelCount() const { return static_cast<int>(channels_.size()); }
    bool sourcePlaying(std::uint64_t source) const;

private:
    struct Channel {
        std::shared_ptr<const StereoFrames> sound;  // null: free
        std::size_t frame = 0;                      // the next frame to sound
        float volume = 1;
        bool loop = false;
        std::uint64_t owner = 0;  // the source whose play() it sounds
        bool oneShot = true;      // no source's play() or stop() cuts it
    };
    int freeChannel();

    std::vector<Channel> channels_ = std::vector<Channel>(kFirstChannels);
    std::map<std::uint64_t, int> channelOf_;
    std::vector<float> sum_;  // one buffer's sums before the limiter
    Limiter limiter_;
};

}  // namespace engine
