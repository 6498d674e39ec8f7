/*
 * Works out how long a sound lasts from its headers alone, decoding no audio. The WAV reader walks
 * the chunks, keeping the byte rate until the data chunk gives a size to divide by it; the Ogg
 * reader takes its rate from the front of the file and its sample count from the back. Neither
 * keeps anything between calls.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace engine {

namespace {
// The top byte is widened first: 128 or more shifted by 24 as a signed int would reach the sign
// bit.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

float wavLengthSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), 12)) return 0;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    // At most 64 chunks are looked at, which bounds the walk through a malformed file.
    for (int guard = 0; guard < 64; ++guard) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), 8)) return 0;
        std::uint32_t size = le32(head.data() + 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), 16)) return 0;
            byteRate = le32(fmt.data() + 8);
            (void)le16(fmt.data());
            // Chunks are padded to an even length, and 16 bytes are already read: a size of 18
            // skips 2 more.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            // For example, 176400 bytes at 88200 bytes a second last 2 s; a data chunk met before
            // any format chunk gives 0.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

// An Ogg Vorbis file: the sample rate from its identification header, the
// sample count from the granule position of its last page.
float oggLengthSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return 0;
    const std::streamoff size = in.tellg();
    std::array<unsigned char, 58> first{};
    in.seekg(0);
    if (size < 58 || !in.read(reinterpret_cast<char*>(first.data()), 58)) return 0;
    // Page header of 27 bytes and one lacing byte, then "\x01vorbis", version, channels, rate.
    if (std::memcmp(first.data(), "OggS", 4) != 0 || std::memcmp(first.data() + 29, "vorbis", 6) != 0) return 0;
    const std::uint32_t rate = le32(first.data() + 40);
    if (rate == 0) return 0;
    // An Ogg page is at most 65307 bytes, so this much of the end can hold a whole last page.
    const std::streamoff tail = std::min<std::streamoff>(size, 65536);
    std::string end(static_cast<std::size_t>(tail), '\0');
    in.seekg(size - tail);
    if (!in.read(end.data(), tail)) return 0;
    const std::size_t last = end.rfind("OggS");
    if (last == std::string::npos || last + 14 > end.size()) return 0;
    std::uint64_t granule = 0;
    // The granule position is 8 little-endian bytes at offset 6 of the page, so the highest is
    // taken first.
    for (int k = 7; k >= 0; --k)
        granule = (granule << 8) | static_cast<unsigned char>(end[last + 6 + static_cast<std::size_t>(k)]);
    return static_cast<float>(static_cast<double>(granule) / rate);
}

}  // namespace engine
