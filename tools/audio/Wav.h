#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tumbletop::audio {

// Every clip we ship is mono 16-bit PCM.
struct MonoClip {
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

// Reads a PCM WAV file (mono or the first channel of a multi-channel file).
// On failure returns nothing and puts the reason in *error.
std::optional<MonoClip> readWav(const std::filesystem::path& file, std::string* error = nullptr);

// Writes through a temporary file and a rename, so a failed or interrupted
// write never leaves a truncated clip where a good one is expected.
bool writeWav(const std::filesystem::path& file, const MonoClip& clip, std::string* error = nullptr);

// Float samples in [-1, 1] to 16-bit, clamping anything beyond full scale.
MonoClip toClip(const std::vector<float>& samples, int sampleRate);

}  // namespace tumbletop::audio
