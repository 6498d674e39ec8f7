#include "engine/backend/sdl/SdlMixer.h"

#include <string>

#include "engine/backend/sdl/SoundFile.h"
#include "engine/core/Log.h"

namespace engine::sdl {

SdlMixer::SdlMixer(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.warning(std::string("No audio (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlMixer::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes, so every
    // clip is converted once, to this form, when it is first read.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log_.warning(std::string("No audio device (") + SDL_GetError() + "); the game plays silently");
        // The subsystem stays up: closing it after a failed open blocks in SDL's audio
        // thread for a tenth of a second, at start-up.
        return;
    }
    frequency_ = have.freq;
    bufferFrames_ = have.samples;
    log_.info("Sound output: " + std::to_string(frequency_) + " Hz, " + std::to_string(bufferFrames_) +
              "-frame buffer (" + std::to_string(static_cast<int>(bufferSeconds() * 1000 + 0.5)) + " ms)");
    SDL_PauseAudioDevice(device_, 0);
}

SdlMixer::~SdlMixer() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the audio thread to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::fill(void* self, Uint8* stream, int bytes) {
    auto* me = static_cast<SdlMixer*>(self);
    // SDL holds the device's lock around this call.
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
    if (!device_ || !clip.valid()) return;
    auto s = sound(clip.file);  // read outside the lock: the audio thread never waits on a file
    const bool readable = s != nullptr;
    bool started = false;
    {
        Lock lock(device_);
        started = mixer_.play(source, std::move(s), oneShot, loop, volume);  // an unreadable clip still cuts
    }
    if (readable && !started) log_.warning("No free sound channel for " + clip.name);
}

void SdlMixer::stop(std::uint64_t source) {
    if (!device_) return;
    Lock lock(device_);
    mixer_.stop(source);
}

int SdlMixer::channelsPlaying() const {
    if (!device_) return 0;
    Lock lock(device_);
    return mixer_.channelsPlaying();
}

bool SdlMixer::sourcePlaying(std::uint64_t source) const {
    if (!device_) return false;
    Lock lock(device_);
    return mixer_.sourcePlaying(source);
}

void SdlMixer::setMixedHook(MixedHook hook, void* context) {
    if (!device_) return;
    Lock lock(device_);
    mixedHook_ = hook;
    mixedContext_ = context;
}

}  // namespace engine::sdl
