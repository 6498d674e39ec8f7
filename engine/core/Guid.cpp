/*
 * Fills sixteen bytes from a generator seeded once per process, stamps the version and variant
 * bits into two of them, then prints them as hex with four dashes.
 */
#include "engine/core/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace engine {

std::string newGuid() {
    // Not the game's seeded generator: GUIDs must differ between runs.
    static std::mt19937_64 rng{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    // Byte 6 gets high nibble 4 and byte 8 top bits 10: 0xA7 becomes 0x47, 0xFF becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace engine
