#pragma once
// The engine's sound output on SDL's own audio device: clips are read once
// per file, converted to the device's form, and mixed on channels in SDL's
// audio thread (ChannelMixer). Many one-shots sound at once on free channels;
// each source's play() sounds on a channel of its own that its next play()
// or stop() cuts. Without an audio device the game goes on silently (logged
// once). The device opens on a thread of its own, so start-up never waits
// for the sound system; what is played meanwhile starts when it is open.
// A window opens it once its first frame is on the screen.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ChannelMixer.h"

namespace engine {
class Log;
}

namespace engine::sdl {

class SdlMixer : public AudioOutput {
public:
    enum class Opening { Now, WhenAsked };
    explicit SdlMixer(Log& log, Opening opening = Opening::Now);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Starts opening the device, on its own thread, unless that has begun.
    void openDevice();
    // Waits for the device to be opened (or to fail), starting that if need be.
    bool isOpen();
    // False until the device has failed to open: never waits.
    bool failed() const;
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
    void open();  // on opener_
    // On the game's thread: once the opening is over, logs how it went (once). `wait`: waits for it.
    void settle(bool wait) const;
    std::shared_ptr<const StereoFrames> sound(const std::filesystem::path& file);

    Log& log_;
    bool asked_ = false;                    // openDevice() has been called
    mutable SDL_Thread* opener_ = nullptr;  // see SdlThread.h
    mutable std::mutex mutex_;              // the state below, shared with the opener and the audio thread
    SDL_AudioDeviceID device_ = 0;
    bool opening_ = true;
    std::string failure_;  // why the device did not open
    mutable bool reported_ = false;
    ChannelMixer mixer_;
    MixedHook mixedHook_ = nullptr;
    void* mixedContext_ = nullptr;
    std::map<std::string, std::shared_ptr<const StereoFrames>> sounds_;  // null: unreadable (logged once)
    static constexpr int kBufferFrames = 512;  // 11.6 ms at 44.1 kHz: a note starts within a frame
    // The device is opened with no changes allowed (SDL converts to whatever the card
    // takes), so clips can be converted to this form before it is open.
    static constexpr int kFrequency = 44100;
    const int frequency_ = kFrequency;
    int bufferFrames_ = kBufferFrames;
};

}  // namespace engine::sdl
