#include "engine/backend/sdl/SdlMixer.h"

#include <string>

#include "engine/backend/sdl/SdlThread.h"
#include "engine/backend/sdl/SoundFile.h"
#include "engine/core/Log.h"

namespace engine::sdl {

SdlMixer::SdlMixer(Log& log, Opening opening) : log_(log) {
    if (opening == Opening::Now) openDevice();
}

void SdlMixer::openDevice() {
    if (asked_) return;
    asked_ = true;
    opener_ = startThread("audio-open", [this] { open(); });
    if (!opener_) open();  // no thread to spare: open it here
}

void SdlMixer::open() {
    std::string failure;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec have{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = std::string("No audio (") + SDL_GetError() + "); the game plays silently";
    } else {
        SDL_AudioSpec want{};
        want.freq = kFrequency;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &SdlMixer::fill;
        want.userdata = this;
        // No changes allowed: SDL converts to whatever the card takes, so every
        // clip is converted once, to this form, when it is first read.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        // On failure the subsystem stays up: closing it after a failed open blocks
        // in SDL's audio thread for a tenth of a second.
        if (device == 0) failure = std::string("No audio device (") + SDL_GetError() + "); the game plays silently";
    }
    {
        std::lock_guard lock(mutex_);
        device_ = device;
        if (device) bufferFrames_ = have.samples;
        failure_ = failure;
        if (!device) mixer_.stopAll();  // what was played meanwhile is over
        opening_ = false;
    }
    if (device) SDL_PauseAudioDevice(device, 0);
}

void SdlMixer::settle(bool wait) const {
    if (reported_) return;
    {
        std::lock_guard lock(mutex_);
        if (opening_ && !wait) return;
    }
    joinThread(opener_, "audio-open");
    reported_ = true;
    if (!failure_.empty()) {
        log_.warning(failure_);
        return;
    }
    log_.info("Sound output: " + std::to_string(frequency_) + " Hz, " + std::to_string(bufferFrames_) +
              "-frame buffer (" + std::to_string(static_cast<int>(bufferSeconds() * 1000 + 0.5)) + " ms)");
}

bool SdlMixer::isOpen() {
    openDevice();
    settle(true);
    return device_ != 0;
}

bool SdlMixer::failed() const {
    settle(false);
    std::lock_guard lock(mutex_);
    return !opening_ && device_ == 0;
}

SdlMixer::~SdlMixer() {
    joinThread(opener_, "audio-open");
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the audio thread to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::fill(void* self, Uint8* stream, int bytes) {
    auto* me = static_cast<SdlMixer*>(self);
    std::lock_guard lock(me->mutex_);
    me->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(std::int16_t)));
    if (me->mixedHook_) me->mixedHook_(me->mixedContext_);
}

std::shared_ptr<const StereoFrames> SdlMixer::sound(const std::filesystem::path& file) {
    auto [it, fresh] = sounds_.try_emplace(file.string(), nullptr);
    if (fresh) {
        std::string error;
        it->second = loadSoundFile(file, frequency_, &error);
        if (!it->second) log_.warning("Cannot play " + file.string() + ": " + error);
    }
    return it->second;
}

void SdlMixer::play(std::uint64_t source, const AudioClip& clip, bool oneShot, bool loop, float volume) {
    if (failed() || !clip.valid()) return;
    auto s = sound(clip.file);  // read outside the lock: the audio thread never waits on a file
    const bool readable = s != nullptr;
    bool started = false;
    {
        std::lock_guard lock(mutex_);
        // Still opening: the clip waits on its channel and sounds from the device's first buffer.
        if (opening_ || device_) started = mixer_.play(source, std::move(s), oneShot, loop, volume);
    }
    if (readable && !started && !failed()) log_.warning("No free sound channel for " + clip.name);
}

void SdlMixer::stop(std::uint64_t source) {
    settle(false);
    std::lock_guard lock(mutex_);
    mixer_.stop(source);
}

int SdlMixer::channelsPlaying() const {
    settle(false);
    std::lock_guard lock(mutex_);
    return mixer_.channelsPlaying();
}

bool SdlMixer::sourcePlaying(std::uint64_t source) const {
    settle(false);
    std::lock_guard lock(mutex_);
    return mixer_.sourcePlaying(source);
}

void SdlMixer::setMixedHook(MixedHook hook, void* context) {
    std::lock_guard lock(mutex_);
    mixedHook_ = hook;
    mixedContext_ = context;
}

}  // namespace engine::sdl
