#include "engine/backend/sdl/SoundFile.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine::sdl {

namespace {

// SDL_AudioCVT rather than SDL_AudioStream: this SDL's stream drops the last
// frames of a resampled sound (some 23 ms of a 22.05 kHz voice).
std::shared_ptr<const StereoFrames> convert(SDL_AudioFormat format, int channels, int rate, const void* data, int bytes,
                                            int outRate, std::string* error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2, outRate) < 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, static_cast<std::size_t>(bytes));
    cvt.buf = work.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    const std::size_t samples = static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t) / 2 * 2;
    if (samples < 2) {
        *error = "it holds no sound";
        return nullptr;
    }
    auto out = std::make_shared<StereoFrames>(samples);
    std::memcpy(out->data(), work.data(), samples * sizeof(std::int16_t));
    return out;
}

bool isOgg(const std::filesystem::path& file) {
    char magic[4] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    const bool ogg =
        std::fread(magic, 1, 4, f) == 4 && magic[0] == 'O' && magic[1] == 'g' && magic[2] == 'g' && magic[3] == 'S';
    std::fclose(f);
    return ogg;
}

}  // namespace

std::shared_ptr<const StereoFrames> loadSoundFile(const std::filesystem::path& file, int rate, std::string* error) {
    error->clear();
    if (isOgg(file)) {
        int channels = 0, fileRate = 0;
        short* samples = nullptr;
        const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &fileRate, &samples);
        if (frames < 0 || !samples || channels < 1 || channels > 8 || fileRate <= 0) {
            std::free(samples);
            *error = "not a readable Ogg Vorbis file";
            return nullptr;
        }
        auto out = convert(AUDIO_S16SYS, channels, fileRate, samples, frames * channels * 2, rate, error);
        std::free(samples);
        return out;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
        *error = SDL_GetError();
        return nullptr;
    }
    auto out = convert(spec.format, spec.channels, spec.freq, data, static_cast<int>(bytes), rate, error);
    SDL_FreeWAV(data);
    return out;
}

}  // namespace engine::sdl
