/*
 * Converts between WAV files, float samples and 16-bit mono clips. Reading loads the whole file
 * and walks its chunks until it meets audio data, relying on a format chunk seen earlier. Writing
 * assembles header and samples in memory before touching the disk. Small helpers build and take
 * apart the little-endian numbers byte by byte, so the machine's own byte order does not matter.
 */
#include "tools/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tumbletop::audio {
namespace {

std::uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, since as a plain int a value of 128 or
    // more would move into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}
void putTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Returning false lets a caller report and leave in one statement; a null pointer means the reason
// is not wanted.
bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::optional<MonoClip> unreadable(std::string* error, std::string why) {
    fail(error, std::move(why));
    return std::nullopt;
}

}  // namespace

std::optional<MonoClip> readWav(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return unreadable(error, "cannot open " + file.string());
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4)) {
        return unreadable(error, file.string() + " is not a WAV file");
    }
    int channels = 0, bits = 0, format = 0;
    MonoClip clip;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        // Streaming writers leave the size as a placeholder; take what the file holds.
        const size_t size = std::min<size_t>(le32(chunk + 4), bytes.size() - pos - 8);
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            clip.sampleRate = int(le32(chunk + 12));
            bits = le16(chunk + 22);
        } else if (!std::memcmp(chunk, "data", 4)) {
            // The fields start at zero, so a data chunk that comes before any usable format chunk
            // is refused here too.
            if (format != 1 || bits != 16 || channels < 1) {
                return unreadable(error, file.string() + " is not 16-bit PCM");
            }
            // Only whole frames count: 10 bytes of stereo make 2 frames of 4 bytes, and the last 2
            // bytes are dropped.
            const size_t frames = size / (2 * channels);
            clip.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                clip.samples[i] = std::int16_t(le16(chunk + 8 + i * 2 * channels));
            }
            return clip;
        }
        // Chunks are padded to an even length that their size field leaves out, so a 5-byte body
        // moves the position by 14.
        pos += 8 + size + (size & 1);
    }
    return unreadable(error, file.string() + " has no audio data");
}

bool writeWav(const std::filesystem::path& file, const MonoClip& clip, std::string* error) {
    const auto dataBytes = std::uint32_t(clip.samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // then the samples. 100 samples give 236 here and a file of 244 bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, std::uint32_t(clip.sampleRate));
    put32(out, std::uint32_t(clip.sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : clip.samples) put16(out, std::uint16_t(s));

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits in the target's own directory, so the rename does not have to cross
    // file systems.
    const auto temp = std::filesystem::path(file).concat(".part");
    {
        // The stream lives only in this block, so it is closed before the rename.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()))) {
            std::filesystem::remove(temp, ec);
            return fail(error, "cannot write " + temp.string());
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail(error, "cannot move " + temp.string() + " into place");
    }
    return true;
}

MonoClip toClip(const std::vector<float>& samples, int sampleRate) {
    MonoClip clip{sampleRate, {}};
    clip.samples.reserve(samples.size());
    for (float s : samples) {
        // NaN would pass through the clamp, so non-finite samples become silence, infinities
        // included. Scaling by 32767 keeps both signs symmetric: -1 becomes -32767.
        const float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        clip.samples.push_back(std::int16_t(std::lround(v * 32767.0f)));
    }
    return clip;
}

}  // namespace tumbletop::audio
