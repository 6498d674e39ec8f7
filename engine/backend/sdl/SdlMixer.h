#pragma once
// The engine's sound output on SDL's own audio device: clips are read once
// per file, converted to the device's form, and mixed on channels in SDL's
// audio thread (ChannelMixer). Many one-shots sound at once on free channels;
// each source's play() sounds on a channel of its own that its next play()
// or stop() cuts. Without an audio device the game goes on silently (logged
// once).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ChannelMixer.h"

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

    bool isOpen() const { return device_ != 0; }
    void play(std::uint64_t source, const AudioClip& clip, bool oneShot, bool loop, float volume) override;
    void stop(std::uint64_t source) override;

    int channelsPlaying() const;
    // How long one buffer of mixed sound lasts: a clip started now is mixed
    // into the next buffer the device asks for, so it sounds within about
    // this time (plus the device's own delay). A 60 Hz frame is 16.7 ms.
    double bufferSeconds() const { return frequency_ > 0 ? static_cast<double>(bufferFrames_) / frequency_ : 0; }
    // Whether the clip started by this source's play() is still sounding.
    bool sourcePlaying(std::uint64_t source) const;

    // Called in the audio thread after each buffer is mixed (null: none).
    // For measuring how soon a sound reaches the device.
    using MixedHook = void (*)(void* context);
    void setMixedHook(MixedHook hook, void* context);

private:
    static void fill(void* self, Uint8* stream, int bytes);
    std::shared_ptr<const StereoFrames> sound(const std::filesystem::path& file);

    // Holds the audio thread off while the channels change.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID d) : device_(d) { SDL_LockAudioDevice(d); }
        ~Lock() { SDL_UnlockAudioDevice(device_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    Log& log_;
    SDL_AudioDeviceID device_ = 0;
    ChannelMixer mixer_;  // shared with the audio thread: only under Lock
    MixedHook mixedHook_ = nullptr;
    void* mixedContext_ = nullptr;
    std::map<std::string, std::shared_ptr<const StereoFrames>> sounds_;  // null: unreadable (logged once)
    static constexpr int kBufferFrames = 512;  // 11.6 ms at 44.1 kHz: a note starts within a frame
    int frequency_ = 0;
    int bufferFrames_ = 0;
};

}  // namespace engine::sdl
