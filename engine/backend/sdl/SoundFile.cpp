/*
 * Turns a sound file into interleaved stereo 16-bit samples at the rate the caller asks for.
 * loadSoundFile reads the file into memory, picks the decoder by its first four bytes, and hands
 * the decoded samples to convert, which has SDL change format, channels and rate together. A
 * failing step writes its reason through `error`, which must not be null, and ends the load.
 */
#include "engine/backend/sdl/SoundFile.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <optional>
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
    if (bytes <= 0 || !data) {
        *error = "it holds no sound";
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage on the way, len *
    // len_mult, not just for the input.
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, static_cast<std::size_t>(bytes));
    cvt.buf = work.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    // Cut to whole stereo frames: 10 bytes are 5 samples, of which 4 are kept.
    const std::size_t samples = static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t) / 2 * 2;
    if (samples < 2) {
        *error = "it holds no sound";
        return nullptr;
    }
    auto out = std::make_shared<StereoFrames>(samples);
    std::memcpy(out->data(), work.data(), samples * sizeof(std::int16_t));
    return out;
}

// The whole file through SDL's reader, which on Android also finds files
// inside the installed package.
std::optional<std::vector<Uint8>> readWhole(const std::filesystem::path& file, std::string* error) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) {
        *error = SDL_GetError();
        return std::nullopt;
    }
    std::vector<Uint8> bytes;
    const Sint64 size = SDL_RWsize(in);
    // An unknown size comes back negative; it, zero and anything from 1 GiB up leave `bytes` empty
    // and fail below. The cap also keeps the size within the int loadSoundFile casts it to.
    if (size > 0 && size < (Sint64{1} << 30)) {
        bytes.resize(static_cast<std::size_t>(size));
        // A short read shrinks the buffer to what really arrived.
        bytes.resize(SDL_RWread(in, bytes.data(), 1, bytes.size()));
    }
    SDL_RWclose(in);
    if (bytes.empty()) {
        *error = "the file is empty or unreadable";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::shared_ptr<const StereoFrames> loadSoundFile(const std::filesystem::path& file, int rate, std::string* error) {
    error->clear();
    const auto bytes = readWhole(file, error);
    if (!bytes) return nullptr;
    const int size = static_cast<int>(bytes->size());
    // The size is tested first so that a shorter file is not read past its end.
    if (size >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0) {
        int channels = 0, fileRate = 0;
        short* samples = nullptr;
        const int frames = stb_vorbis_decode_memory(bytes->data(), size, &channels, &fileRate, &samples);
        if (frames < 0 || !samples || channels < 1 || channels > 8 || fileRate <= 0) {
            std::free(samples);
            *error = "not a readable Ogg Vorbis file";
            return nullptr;
        }
        auto out = convert(AUDIO_S16SYS, channels, fileRate, samples, frames * channels * 2, rate, error);
        // convert has copied what it needs, so the decoder's malloc'd samples go whether it
        // succeeded or not.
        std::free(samples);
        return out;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // Whatever is not Ogg is tried as WAV. The stream reads `bytes` where they lie, and the 1 has
    // SDL close it, on failure too.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), size), 1, &spec, &data, &length)) {
        *error = SDL_GetError();
        return nullptr;
    }
    auto out = convert(spec.format, spec.channels, spec.freq, data, static_cast<int>(length), rate, error);
    SDL_FreeWAV(data);
    return out;
}

}  // namespace engine::sdl
