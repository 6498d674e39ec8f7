#pragma once
// The engine's sound output on SDL_mixer: many one-shots at once on free
// channels, and each source's play() on a channel of its own that its next
// play() or stop() cuts. Clips are loaded once per file. Without an audio
// device the game goes on silently (logged once).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {
class Log;
}

namespace engine::sdl {

class SdlMixer : public AudioOutput {
public:
    explicit SdlMixer(Log& log);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool isOpen() const { return open_; }
    void play(std::uint64_t source, const AudioClip& clip, bool oneShot, bool loop, float volume) override;
    void stop(std::uint64_t source) override;

    int channelsPlaying() const;
    // How long one buffer of mixed sound lasts: a clip started now is mixed
    // into the next buffer the device asks for, so it sounds within about
    // this time (plus the device's own delay). A 60 Hz frame is 16.7 ms.
    double bufferSeconds() const { return frequency_ > 0 ? static_cast<double>(kBufferFrames) / frequency_ : 0; }
    // Whether the clip started by this source's play() is still sounding.
    bool sourcePlaying(std::uint64_t source) const;

private:
    Mix_Chunk* chunk(const std::filesystem::path& file);
    int startOnFreeChannel(Mix_Chunk* c, bool loop);

    Log& log_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be read (logged once)
    std::map<std::uint64_t, int> channelOf_;
    std::vector<std::uint64_t> owner_;  // per channel: the source whose play() it sounds, 0 = a one-shot
    static constexpr int kMaxChannels = 128;
    static constexpr int kBufferFrames = 512;  // 11.6 ms at 44.1 kHz: a note starts within a frame
    int frequency_ = 0;
};

}  // namespace engine::sdl
