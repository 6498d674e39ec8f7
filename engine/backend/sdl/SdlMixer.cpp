#include "engine/backend/sdl/SdlMixer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

SdlMixer::SdlMixer(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.warning(std::string("No audio (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        log_.warning(std::string("No audio device (") + Mix_GetError() + "); the game plays silently");
        // The subsystem stays up: closing it after a failed open blocks in SDL's audio
        // thread for a tenth of a second, at start-up.
        return;
    }
    open_ = true;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    log_.info("Sound output: " + std::to_string(frequency_) + " Hz, " + std::to_string(kBufferFrames) +
              "-frame buffer (" + std::to_string(static_cast<int>(bufferSeconds() * 1000 + 0.5)) + " ms)");
    owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), 0);
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::chunk(const std::filesystem::path& file) {
    auto [it, fresh] = chunks_.try_emplace(file.string(), nullptr);
    if (fresh) {
        it->second = Mix_LoadWAV(file.c_str());
        if (!it->second) log_.warning("Cannot play " + file.string() + ": " + Mix_GetError());
    }
    return it->second;
}

int SdlMixer::startOnFreeChannel(Mix_Chunk* c, bool loop) {
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    const int count = static_cast<int>(owner_.size());
    if (channel < 0 && count < kMaxChannels) {
        // Every channel is busy: make more rather than drop a sound.
        owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(kMaxChannels, count * 2))), 0);
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    return channel;
}

void SdlMixer::play(std::uint64_t source, const AudioClip& clip, bool oneShot, bool loop, float volume) {
    if (!open_ || !clip.valid()) return;
    if (!oneShot) stop(source);
    Mix_Chunk* c = chunk(clip.file);
    if (!c) return;
    int channel = startOnFreeChannel(c, loop && !oneShot);
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    owner_[static_cast<std::size_t>(channel)] = oneShot ? 0 : source;
    if (!oneShot) channelOf_[source] = channel;
}

void SdlMixer::stop(std::uint64_t source) {
    auto it = channelOf_.find(source);
    if (it == channelOf_.end()) return;
    // Only if the channel still sounds this source's clip: it may have been reused since.
    if (owner_[static_cast<std::size_t>(it->second)] == source && Mix_Playing(it->second)) Mix_HaltChannel(it->second);
    channelOf_.erase(it);
}

int SdlMixer::channelsPlaying() const {
    return open_ ? Mix_Playing(-1) : 0;
}

bool SdlMixer::sourcePlaying(std::uint64_t source) const {
    auto it = channelOf_.find(source);
    return open_ && it != channelOf_.end() && owner_[static_cast<std::size_t>(it->second)] == source &&
           Mix_Playing(it->second);
}

}  // namespace engine::sdl
